#pragma once
// The widget side's hooks into the core and the print system.

namespace momiji::ui {

// Lets core routines yield to the window system (fnDoEvents, the yield of
// fnMsg).  Called by the program at start-up and by every screen; calling it
// again does no harm.
void installUiHooks();

// True when the print system names a default printer.  Printing screens test
// it on load.
bool fnPrinterExists();

}  // namespace momiji::ui
