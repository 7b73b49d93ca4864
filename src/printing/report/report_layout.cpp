/*
 * Name lookups and text names for the report layout types. A name lookup walks the three sections
 * in array order (page header, detail, page footer) and returns the first control whose name
 * matches without regard to case. Each const overload calls the non-const search through
 * const_cast, so both share one search.
 */
#include "printing/report/report_layout.h"

#include <strings.h>

namespace momiji::report {

const char* controlKindName(ControlKind k) {
    switch (k) {
    case ControlKind::Label: return "label";
    case ControlKind::TextField: return "field";
    case ControlKind::Picture: return "picture";
    case ControlKind::Barcode: return "barcode";
    case ControlKind::Line: return "line";
    case ControlKind::Box: return "box";
    }
    // Reached only for a value outside the listed enumerators; it falls back to the label name.
    return "label";
}

const char* sectionKindName(SectionKind k) {
    switch (k) {
    case SectionKind::PageHeader: return "PageHeader";
    case SectionKind::Detail: return "Detail";
    case SectionKind::PageFooter: return "PageFooter";
    }
    return "Detail";
}

// Control names are compared without case, as the layouts' designer did.
ReportControl* ReportSection::find(const std::string& name) {
    for (auto& c : controls)
        if (strcasecmp(c.name.c_str(), name.c_str()) == 0) return &c;
    return nullptr;
}

const ReportControl* ReportSection::find(const std::string& name) const {
    return const_cast<ReportSection*>(this)->find(name);
}

void ReportSection::moveAll(double dx, double dy) {
    for (auto& c : controls) c.moveBy(dx, dy);
}

ReportControl* ReportLayout::find(const std::string& name) {
    // Returns the first match, so a name repeated in two sections resolves to the earlier section.
    for (auto& s : sections)
        if (auto* c = s.find(name)) return c;
    return nullptr;
}

const ReportControl* ReportLayout::find(const std::string& name) const {
    return const_cast<ReportLayout*>(this)->find(name);
}

}  // namespace momiji::report
