/*
 * Connects the core's yield hook to Qt's event loop and asks the print system for a default
 * printer.
 */
#include "ui/platform.h"

#include <QCoreApplication>
#include <QPrinterInfo>

#include "common/messages.h"

namespace momiji::ui {

void installUiHooks() {
    setDoEventsHook([] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    });
}

bool fnPrinterExists() { return !QPrinterInfo::defaultPrinter().isNull(); }

}  // namespace momiji::ui
