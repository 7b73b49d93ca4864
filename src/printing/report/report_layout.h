#pragma once
// The layout of a banded report: page setup and three sections (page header,
// detail, page footer) holding named controls.  Every position and size is in
// twips (1/1440 inch; 1 mm = 56.7 twips), as the label offsets are given.
// Plain data: read from a layout file, changed by a report at its start,
// drawn by the Qt renderer.
#include <array>
#include <string>
#include <vector>

namespace momiji::report {

inline constexpr double kTwipsPerMm = 56.7;
inline constexpr double kTwipsPerInch = 1440.0;

inline double mmToTwips(double mm) { return mm * kTwipsPerMm; }
inline double twipsToMm(double tw) { return tw / kTwipsPerMm; }
inline double twipsToPoints(double tw) { return tw / 20.0; }

enum class ControlKind { Label, TextField, Picture, Barcode, Line, Box };
enum class Align { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class SectionKind { PageHeader = 0, Detail = 1, PageFooter = 2 };
enum class BarcodeKind { JapanPost, Codabar };

const char* controlKindName(ControlKind k);
const char* sectionKindName(SectionKind k);

struct FontSpec {
    std::string family = "IPAexGothic";
    double size = 10.0;  // points
    bool bold = false;
};

struct ReportControl {
    std::string name;
    ControlKind kind = ControlKind::Label;
    double left = 0, top = 0, width = 0, height = 0;  // twips; a line runs from
                                                      // (left, top) to (left+width, top+height)
    std::string text;      // caption of a label, value of a text field, data of a barcode
    std::string picture;   // file of a picture control
    FontSpec font;
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    bool visible = true;
    bool wordWrap = false;
    double lineWidth = 10;  // twips, for lines and boxes (10 twips ~ 0.18 mm)
    BarcodeKind barcode = BarcodeKind::Codabar;
    bool barcodeText = false;  // print the human-readable digits under a barcode

    void moveBy(double dx, double dy) {
        left += dx;
        top += dy;
    }
};

struct ReportSection {
    SectionKind kind = SectionKind::Detail;
    double height = 0;        // twips
    bool visible = true;
    bool newPageAfter = false;  // detail only: every record on a page of its own
    std::vector<ReportControl> controls;

    ReportControl* find(const std::string& name);
    const ReportControl* find(const std::string& name) const;
    // Moves every control of the section.
    void moveAll(double dx, double dy);
};

struct PageSetup {
    std::string formName;       // a named paper form (e.g. "*ヤマト送り状"), or empty
    double paperWidth = 11906;  // twips (A4 portrait by default)
    double paperHeight = 16838;
    bool landscape = false;
    double marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;
    double printWidth = 0;  // twips; 0 = paper width less both side margins

    double effectivePrintWidth() const {
        return printWidth > 0 ? printWidth : paperWidth - marginLeft - marginRight;
    }
};

struct ReportLayout {
    std::string name;     // "rptOkuriYamato"
    std::string caption;  // preview caption and print job name
    PageSetup page;
    std::array<ReportSection, 3> sections;

    ReportLayout() {
        sections[0].kind = SectionKind::PageHeader;
        sections[1].kind = SectionKind::Detail;
        sections[2].kind = SectionKind::PageFooter;
    }

    ReportSection& section(SectionKind k) { return sections[static_cast<size_t>(k)]; }
    const ReportSection& section(SectionKind k) const { return sections[static_cast<size_t>(k)]; }
    // A control of any section by name (names are unique across a layout);
    // nullptr when there is none.
    ReportControl* find(const std::string& name);
    const ReportControl* find(const std::string& name) const;
};

}  // namespace momiji::report
