/*
 * Adds label-stock page sizes from the printing paper table to a process-wide registry, keyed by
 * form name. defaultPrinterForms owns the only registry here, and fnAddForm adds to it. addForm
 * must succeed for a name before pageSize can return a size for it.
 */
#include "printing/report/qt/paper_form_registry.h"

#include <QSizeF>
#include <QString>

#include "printing/paper_forms.h"

namespace momiji::report::qt {

FormAdd PaperFormRegistry::addForm(const std::string& name) {
    const printing::PaperForm* f = printing::findPaperForm(name);
    if (!f) return FormAdd::Unknown;
    if (hasForm(name)) return FormAdd::Exists;
    // The whole sheet is the printable area: the stock is printed edge to edge.
    QPageSize size(QSizeF(f->widthUm / 1000.0, f->heightUm / 1000.0), QPageSize::Millimeter,
                   QString::fromStdString(name), QPageSize::ExactMatch);
    // The table gives sizes in micrometres, so a width of 203200 becomes 203.2 mm above.
    forms_.emplace(name, size);
    return FormAdd::Added;
}

std::optional<QPageSize> PaperFormRegistry::pageSize(const std::string& name) const {
    auto it = forms_.find(name);
    if (it == forms_.end()) return std::nullopt;
    return it->second;
}

PaperFormRegistry& defaultPrinterForms() {
    static PaperFormRegistry registry;
    return registry;
}

FormAdd fnAddForm(const std::string& name) { return defaultPrinterForms().addForm(name); }

}  // namespace momiji::report::qt
