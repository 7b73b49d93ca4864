/*
 * Reads and writes a line-based layout text format. parseLayout splits each line into words and
 * key=value pairs, takes the first bare word as a statement (report, caption, paper, margins,
 * printwidth, font, section, slot or a control kind) and fills a ReportLayout. It carries state
 * from line to line: the default font, the current section, that section's slots and the control
 * names already used. formatLayout writes a layout back in the same syntax, quoting text so that
 * tokenize reads it back. loadLayout finds a named .rpt file with fnFindDataFile under "layouts",
 * and loadLayoutFile reads the whole file and puts the path in front of any error.
 */
#include "printing/report/layout_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <strings.h>

#include "common/app_path.h"

namespace momiji::report {
namespace {

// A token from tokenize: "key=value" fills both fields, while a bare word leaves key empty and
// holds the word in value.
struct Token {
    std::string key;    // empty for a bare word
    std::string value;
};

// strcasecmp ignores ASCII case, and every keyword, attribute name and named value goes through
// this function, so the format does not depend on case.
bool iequals(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Splits one line into words and key=value pairs; quotes group blanks.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& err) {
    out.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // '#' starts a comment only where a new token would begin; inside a token or inside quotes
        // it is kept, so "text=a#b" keeps "a#b" and a control name can hold '#'.
        if (i >= n || line[i] == '#') break;
        std::string word;
        std::string key;
        bool haveKey = false;
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            char c = line[i];
            // Only the first '=' splits the token: "a=b=c" gives key "a" and value "b=c".
            if (c == '=' && !haveKey) {
                key = word;
                word.clear();
                haveKey = true;
                ++i;
            } else if (c == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    char q = line[i++];
                    if (q == '"') {
                        closed = true;
                        break;
                    }
                    if (q == '\\' && i < n) {
                        char e = line[i++];
                        word += (e == 'n') ? '\n' : e;
                    } else {
                        word += q;
                    }
                }
                if (!closed) {
                    err = "unterminated quote";
                    return false;
                }
            } else {
                word += c;
                ++i;
            }
        }
        out.push_back(haveKey ? Token{key, word} : Token{"", word});
    }
    return true;
}

// Takes a number with an optional "mm" suffix (scaled by kTwipsPerMm) or "tw" suffix, in any case;
// a bare number is twips. Example: "10mm" gives 10 * kTwipsPerMm. A suffix is stripped only when
// something stands before it, so "mm" alone fails at strtod.
bool parseLength(const std::string& v, double& out) {
    std::string s = v;
    double scale = 1.0;
    if (s.size() > 2 && iequals(s.substr(s.size() - 2), "mm")) {
        s.resize(s.size() - 2);
        scale = kTwipsPerMm;
    } else if (s.size() > 2 && iequals(s.substr(s.size() - 2), "tw")) {
        s.resize(s.size() - 2);
    }
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // Trailing text ("10cm"), inf and nan are all refused, and out keeps its value whenever the
    // result is false.
    if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return false;
    out = d * scale;
    return true;
}

// Takes no unit suffix; empty text is refused even though strtod accepts it.
bool parseNumber(const std::string& v, double& out) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(d)) return false;
    out = d;
    return true;
}

// On an unknown word, out is left untouched.
bool parseBool(const std::string& v, bool& out) {
    if (iequals(v, "yes") || iequals(v, "true") || v == "1" || iequals(v, "on")) {
        out = true;
        return true;
    }
    if (iequals(v, "no") || iequals(v, "false") || v == "0" || iequals(v, "off")) {
        out = false;
        return true;
    }
    return false;
}

bool parseSectionKind(const std::string& v, SectionKind& k) {
    if (iequals(v, "PageHeader")) k = SectionKind::PageHeader;
    else if (iequals(v, "Detail")) k = SectionKind::Detail;
    else if (iequals(v, "PageFooter")) k = SectionKind::PageFooter;
    else return false;
    return true;
}

bool parseControlKind(const std::string& v, ControlKind& k) {
    if (iequals(v, "label")) k = ControlKind::Label;
    else if (iequals(v, "field")) k = ControlKind::TextField;
    else if (iequals(v, "picture")) k = ControlKind::Picture;
    else if (iequals(v, "barcode")) k = ControlKind::Barcode;
    else if (iequals(v, "line")) k = ControlKind::Line;
    else if (iequals(v, "box")) k = ControlKind::Box;
    else return false;
    return true;
}

// Applies one font attribute; false when key is no font attribute.
bool fontAttr(const Token& t, FontSpec& f, std::string& err) {
    // A true result with err set means the key was a font attribute but its value was bad, so
    // callers must check err as well as the result. Example: "size=0" returns true with err set.
    if (iequals(t.key, "family")) {
        f.family = t.value;
    } else if (iequals(t.key, "size")) {
        if (!parseNumber(t.value, f.size) || f.size <= 0) err = "bad font size '" + t.value + "'";
    } else if (iequals(t.key, "bold")) {
        if (!parseBool(t.value, f.bold)) err = "bad yes/no '" + t.value + "'";
    } else {
        return false;
    }
    return true;
}

// Returns true only when err is empty, so err must be empty on entry; both callers pass a fresh
// string.
bool controlAttr(const Token& t, ReportControl& c, std::string& err) {
    // A bad font value reaches the caller through err, because the function returns err.empty().
    if (fontAttr(t, c.font, err)) return true;
    const std::string& k = t.key;
    const std::string& v = t.value;
    auto length = [&](double& d) {
        if (!parseLength(v, d)) err = "bad length '" + v + "' for " + k;
    };
    auto flag = [&](bool& b) {
        if (!parseBool(v, b)) err = "bad yes/no '" + v + "' for " + k;
    };
    if (iequals(k, "left")) length(c.left);
    else if (iequals(k, "top")) length(c.top);
    else if (iequals(k, "width")) length(c.width);
    else if (iequals(k, "height")) length(c.height);
    else if (iequals(k, "weight")) length(c.lineWidth);
    else if (iequals(k, "text")) c.text = v;
    else if (iequals(k, "file")) c.picture = v;
    else if (iequals(k, "visible")) flag(c.visible);
    else if (iequals(k, "wrap")) flag(c.wordWrap);
    else if (iequals(k, "hrt")) flag(c.barcodeText);
    else if (iequals(k, "align")) {
        if (iequals(v, "left")) c.align = Align::Left;
        else if (iequals(v, "center")) c.align = Align::Center;
        else if (iequals(v, "right")) c.align = Align::Right;
        else err = "bad align '" + v + "'";
    } else if (iequals(k, "valign")) {
        if (iequals(v, "top")) c.valign = VAlign::Top;
        else if (iequals(v, "middle")) c.valign = VAlign::Middle;
        else if (iequals(v, "bottom")) c.valign = VAlign::Bottom;
        else err = "bad valign '" + v + "'";
    } else if (iequals(k, "type")) {
        if (iequals(v, "japanpost")) c.barcode = BarcodeKind::JapanPost;
        else if (iequals(v, "codabar") || iequals(v, "nw7")) c.barcode = BarcodeKind::Codabar;
        else err = "bad barcode type '" + v + "'";
    } else {
        err = "unknown attribute '" + k + "'";
    }
    return err.empty();
}

// Precision 10 in the default format gives up to ten significant digits without trailing zeros:
// 1440 prints as "1440" and 2.5 as "2.5".
std::string fmtNum(double d) {
    std::ostringstream os;
    os.precision(10);
    os << d;
    return os.str();
}

// Writes exactly the escapes that tokenize undoes: a backslash before '"' and '\\', and \n for a
// newline.
std::string quote(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\', r += c;
        else if (c == '\n') r += "\\n";
        else r += c;
    }
    return r + "\"";
}

// A name as one word: bare when it reads back so, else quoted.
std::string word(const std::string& s) {
    // Characters that would split the word, or be read as a quote, an escape, a comment or a key
    // separator, force quoting; an empty name is quoted so that a token still appears.
    if (s.empty() || s.find_first_of(" \t\r\n\"\\#=") != std::string::npos) return quote(s);
    return s;
}

const char* yesNo(bool b) { return b ? "yes" : "no"; }

}  // namespace

// The layout is reset on entry, so after a failure it holds whatever was read up to that point.
// Errors read "line N: why". Order matters: "font" affects only the controls after it, and slots
// apply only to '#' controls that follow in the same section.
bool parseLayout(const std::string& text, ReportLayout& layout, std::string& err) {
    layout = ReportLayout{};
    FontSpec defaultFont;
    ReportSection* current = nullptr;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<Token> tok;
    // Only whether a name is present is checked. Names must be unique across all sections, not
    // just within one.
    std::map<std::string, int> names;  // lower-cased control names, to refuse duplicates
    struct Slot {
        std::string number;
        double left = 0, top = 0;
    };
    std::vector<Slot> slots;  // label positions of the current section
    auto fail = [&](const std::string& why) {
        err = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // BOM
        std::string why;
        if (!tokenize(line, tok, why)) return fail(why);
        if (tok.empty()) continue;
        // Every statement must start with a bare keyword; "x=1" at the start of a line is refused.
        if (!tok[0].key.empty()) return fail("statement expected before '" + tok[0].key + "='");
        const std::string kw = tok[0].value;
        if (iequals(kw, "report")) {
            if (tok.size() != 2 || !tok[1].key.empty()) return fail("report needs one name");
            layout.name = tok[1].value;
        } else if (iequals(kw, "caption")) {
            if (tok.size() != 2 || !tok[1].key.empty()) return fail("caption needs one text");
            layout.caption = tok[1].value;
        } else if (iequals(kw, "paper")) {
            // Attributes may come in any order, and a repeated attribute overrides the earlier
            // one.
            for (size_t i = 1; i < tok.size(); ++i) {
                const auto& t = tok[i];
                if (iequals(t.key, "form")) layout.page.formName = t.value;
                else if (iequals(t.key, "width")) {
                    if (!parseLength(t.value, layout.page.paperWidth)) return fail("bad width");
                } else if (iequals(t.key, "height")) {
                    if (!parseLength(t.value, layout.page.paperHeight)) return fail("bad height");
                } else if (iequals(t.key, "landscape")) {
                    if (!parseBool(t.value, layout.page.landscape)) return fail("bad landscape");
                } else return fail("unknown paper attribute '" + t.key + t.value + "'");
            }
        } else if (iequals(kw, "margins")) {
            for (size_t i = 1; i < tok.size(); ++i) {
                const auto& t = tok[i];
                double* d = iequals(t.key, "left")     ? &layout.page.marginLeft
                            : iequals(t.key, "top")    ? &layout.page.marginTop
                            : iequals(t.key, "right")  ? &layout.page.marginRight
                            : iequals(t.key, "bottom") ? &layout.page.marginBottom
                                                       : nullptr;
                if (!d) return fail("unknown margin '" + t.key + t.value + "'");
                if (!parseLength(t.value, *d)) return fail("bad margin '" + t.value + "'");
            }
        } else if (iequals(kw, "printwidth")) {
            if (tok.size() != 2 || !parseLength(tok[1].value, layout.page.printWidth))
                return fail("printwidth needs one length");
        } else if (iequals(kw, "font")) {
            for (size_t i = 1; i < tok.size(); ++i) {
                std::string w;
                if (!fontAttr(tok[i], defaultFont, w))
                    return fail("unknown font attribute '" + tok[i].key + "'");
                if (!w.empty()) return fail(w);
            }
        } else if (iequals(kw, "section")) {
            SectionKind k;
            if (tok.size() < 2 || !tok[1].key.empty() || !parseSectionKind(tok[1].value, k))
                return fail("section needs PageHeader, Detail or PageFooter");
            // Makes later slot and control lines go to this section. The slot list is cleared, so
            // slots never carry over into another section.
            current = &layout.section(k);
            slots.clear();
            for (size_t i = 2; i < tok.size(); ++i) {
                const auto& t = tok[i];
                if (iequals(t.key, "height")) {
                    if (!parseLength(t.value, current->height)) return fail("bad height");
                } else if (iequals(t.key, "visible")) {
                    if (!parseBool(t.value, current->visible)) return fail("bad visible");
                } else if (iequals(t.key, "newpage")) {
                    if (iequals(t.value, "after")) current->newPageAfter = true;
                    else if (iequals(t.value, "none")) current->newPageAfter = false;
                    else return fail("newpage is after or none");
                } else return fail("unknown section attribute '" + t.key + "'");
            }
        } else if (iequals(kw, "slot")) {
            if (!current) return fail("slot outside a section");
            // Slot numbers are digit strings compared as text, so "1" and "01" are different
            // slots.
            if (tok.size() < 2 || !tok[1].key.empty() || tok[1].value.empty() ||
                tok[1].value.find_first_not_of("0123456789") != std::string::npos)
                return fail("slot needs a number");
            Slot slot{tok[1].value};
            for (const auto& sl : slots)
                if (sl.number == slot.number) return fail("slot " + slot.number + " defined twice");
            for (size_t i = 2; i < tok.size(); ++i) {
                const auto& t = tok[i];
                double* d = iequals(t.key, "left") ? &slot.left : iequals(t.key, "top") ? &slot.top : nullptr;
                if (!d) return fail("unknown slot attribute '" + t.key + t.value + "'");
                if (!parseLength(t.value, *d)) return fail("bad length '" + t.value + "' for " + t.key);
            }
            slots.push_back(slot);
        } else {
            // Any other keyword must be a control kind. A control starts from the current default
            // font, and its own attributes then override it.
            ControlKind ck;
            if (!parseControlKind(kw, ck)) return fail("unknown statement '" + kw + "'");
            if (!current) return fail("control outside a section");
            if (tok.size() < 2 || !tok[1].key.empty() || tok[1].value.empty())
                return fail("control needs a name");
            ReportControl c;
            c.kind = ck;
            c.name = tok[1].value;
            c.font = defaultFont;
            for (size_t i = 2; i < tok.size(); ++i) {
                std::string w;
                if (tok[i].key.empty()) {
                    // A bare "bold" is allowed as a flag.
                    if (iequals(tok[i].value, "bold")) {
                        c.font.bold = true;
                        continue;
                    }
                    return fail("key=value expected at '" + tok[i].value + "'");
                }
                if (!controlAttr(tok[i], c, w)) return fail(w);
            }
            // A name with '#' is one control per slot: '#' becomes the
            // slot's number and the control moves by the slot's corner.
            std::vector<ReportControl> placed;
            // Example: after "slot 1" and "slot 2", a control "name#" gives "name1" and "name2",
            // each moved by its own slot's left and top.
            const size_t hash = c.name.find('#');
            if (hash == std::string::npos) {
                placed.push_back(std::move(c));
            } else {
                if (c.name.find('#', hash + 1) != std::string::npos)
                    return fail("control '" + c.name + "' has more than one '#'");
                if (slots.empty()) return fail("control '" + c.name + "' needs a slot statement before it");
                for (const auto& sl : slots) {
                    ReportControl copy = c;
                    copy.name.replace(hash, 1, sl.number);
                    copy.moveBy(sl.left, sl.top);
                    placed.push_back(std::move(copy));
                }
            }
            // The duplicate check ignores case, so "Name" clashes with "name", names made from
            // slots included. A clash part way through leaves the earlier copies already added to
            // the section.
            for (auto& p : placed) {
                std::string lower;
                for (char ch : p.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (names.count(lower)) return fail("control '" + p.name + "' defined twice");
                names[lower] = lineNo;
                current->controls.push_back(std::move(p));
            }
        }
    }
    if (layout.name.empty()) {
        lineNo = 0;
        return fail("no report statement");
    }
    // A layout without a caption statement shows its report name as the caption.
    if (layout.caption.empty()) layout.caption = layout.name;
    return true;
}

// Writes every control attribute, defaults included, and no font or slot statements. Each control
// carries its full font, and slot copies come out as separate controls with their numbered names
// and moved positions. Lengths are written without a suffix, which parseLength reads as twips.
std::string formatLayout(const ReportLayout& l) {
    std::ostringstream o;
    o << "report " << word(l.name) << "\n";
    o << "caption " << quote(l.caption) << "\n";
    o << "paper";
    if (!l.page.formName.empty()) o << " form=" << quote(l.page.formName);
    o << " width=" << fmtNum(l.page.paperWidth) << " height=" << fmtNum(l.page.paperHeight)
      << " landscape=" << yesNo(l.page.landscape) << "\n";
    o << "margins left=" << fmtNum(l.page.marginLeft) << " top=" << fmtNum(l.page.marginTop)
      << " right=" << fmtNum(l.page.marginRight) << " bottom=" << fmtNum(l.page.marginBottom)
      << "\n";
    // printwidth is written only when positive; otherwise the statement is left out.
    if (l.page.printWidth > 0) o << "printwidth " << fmtNum(l.page.printWidth) << "\n";
    for (const auto& s : l.sections) {
        o << "section " << sectionKindName(s.kind) << " height=" << fmtNum(s.height)
          << " visible=" << yesNo(s.visible);
        if (s.newPageAfter) o << " newpage=after";
        o << "\n";
        for (const auto& c : s.controls) {
            o << "  " << controlKindName(c.kind) << " " << word(c.name) << " left=" << fmtNum(c.left)
              << " top=" << fmtNum(c.top) << " width=" << fmtNum(c.width)
              << " height=" << fmtNum(c.height);
            if (!c.text.empty()) o << " text=" << quote(c.text);
            if (!c.picture.empty()) o << " file=" << quote(c.picture);
            o << " family=" << quote(c.font.family) << " size=" << fmtNum(c.font.size)
              << " bold=" << yesNo(c.font.bold);
            // Any align other than Left or Center is written as "right", and any valign other than
            // Top or Middle as "bottom".
            o << " align=" << (c.align == Align::Left ? "left" : c.align == Align::Center ? "center" : "right");
            o << " valign="
              << (c.valign == VAlign::Top ? "top" : c.valign == VAlign::Middle ? "middle" : "bottom");
            o << " visible=" << yesNo(c.visible) << " wrap=" << yesNo(c.wordWrap)
              << " weight=" << fmtNum(c.lineWidth);
            // type and hrt are written only for barcode controls; a type other than JapanPost is
            // written as "codabar".
            if (c.kind == ControlKind::Barcode)
                o << " type=" << (c.barcode == BarcodeKind::JapanPost ? "japanpost" : "codabar")
                  << " hrt=" << yesNo(c.barcodeText);
            o << "\n";
        }
    }
    return o.str();
}

// Gives an empty path when fnFindDataFile finds no file, which loadLayout reports as "not found".
std::string fnLayoutPath(const std::string& name) { return fnFindDataFile("layouts", name + ".rpt"); }

bool loadLayoutFile(const std::string& path, ReportLayout& layout, std::string& err) {
    // Binary mode passes the bytes to parseLayout unchanged; getline splits on '\n' and tokenize
    // skips '\r' as a blank, so files with CRLF line ends parse too.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        err = path + ": cannot be read";
        return false;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    std::string why;
    if (!parseLayout(ss.str(), layout, why)) {
        err = path + ": " + why;
        return false;
    }
    return true;
}

// A parse error reaches the caller as "path: line N: why".
bool loadLayout(const std::string& name, ReportLayout& layout, std::string& err) {
    const std::string path = fnLayoutPath(name);
    if (path.empty()) {
        err = "layout " + name + ".rpt not found";
        return false;
    }
    return loadLayoutFile(path, layout, err);
}

}  // namespace momiji::report
