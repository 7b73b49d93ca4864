#pragma once
// Reading printed PDF files back with poppler's command-line tools, and a
// report whose controls are filled from plain records (tests only).
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "printing/report/report.h"

namespace momiji::test {

// Standard output of a command (stderr dropped); exitCode receives its status.
inline std::string runCommand(const std::string& cmd, int* exitCode = nullptr) {
    std::string out;
    FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int rc = pclose(p);
    if (exitCode) *exitCode = rc;
    return out;
}

inline std::string shellQuote(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Text extracted from a PDF may carry CJK radical look-alikes (⽂ for 文)
// and compatibility forms: NFKC, then the radicals NFKC leaves alone, then
// every blank dropped so that layout spacing does not matter.
inline std::string normalizeJa(const std::string& utf8) {
    UErrorCode st = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(st);
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
    if (U_SUCCESS(st)) s = nfkc->normalize(s, st);
    static const std::map<UChar32, UChar32> radicals = {
        {0x2EA0, 0x6C11}, {0x2EC4, 0x897F}, {0x2EC6, 0x89D2}, {0x2ECA, 0x8DB3}, {0x2ED1, 0x9577},
        {0x2ED8, 0x9752}, {0x2EDD, 0x98DF}, {0x2EE4, 0x9B3C}, {0x2EE9, 0x9EC4}, {0x2EEF, 0x7ADC},
        {0x2EF2, 0x4E80},
    };
    icu::UnicodeString out;
    for (int32_t i = 0; i < s.length();) {
        UChar32 c = s.char32At(i);
        i += U16_LENGTH(c);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x3000) continue;
        auto it = radicals.find(c);
        out.append(it == radicals.end() ? c : it->second);
    }
    std::string r;
    out.toUTF8String(r);
    return r;
}

// The text of one page (1-based) or of the whole file (page 0), normalised.
inline std::string pdfText(const std::string& file, int page = 0) {
    std::string cmd = "pdftotext -enc UTF-8";
    if (page > 0) cmd += " -f " + std::to_string(page) + " -l " + std::to_string(page);
    return normalizeJa(runCommand(cmd + " " + shellQuote(file) + " -"));
}

// A value of pdfinfo ("Pages", "Page size").
inline std::string pdfInfo(const std::string& file, const std::string& key) {
    const std::string out = runCommand("pdfinfo " + shellQuote(file));
    size_t pos = out.find(key + ":");
    if (pos == std::string::npos) return {};
    pos += key.size() + 1;
    while (pos < out.size() && out[pos] == ' ') ++pos;
    return out.substr(pos, out.find('\n', pos) - pos);
}

struct PdfFont {
    std::string name, type, emb;
};

// The fonts listed by pdffonts.
inline std::vector<PdfFont> pdfFonts(const std::string& file) {
    std::vector<PdfFont> fonts;
    const std::string out = runCommand("pdffonts " + shellQuote(file));
    size_t start = out.find("----");
    if (start == std::string::npos) return fonts;
    start = out.find('\n', start) + 1;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        if (line.empty()) continue;
        // name type... encoding emb sub uni object ID: emb is the 5th field from the end
        std::vector<std::string> w;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            size_t j = line.find(' ', i);
            if (j == std::string::npos) j = line.size();
            if (j > i) w.push_back(line.substr(i, j - i));
            i = j;
        }
        if (w.size() < 7) continue;
        fonts.push_back({w[0], w[1], w[w.size() - 5]});
    }
    return fonts;
}

// A report filled from records of control name -> value; "denno" of a
// record is noted as printed at the end.
class FilledReport : public report::Report {
public:
    using Record = std::map<std::string, std::string>;
    FilledReport(report::ReportLayout l, std::vector<Record> records)
        : Report(std::move(l)), records_(std::move(records)) {}
    bool endRan = false;
    bool anyFetched = false;

protected:
    bool onFetchData() override {
        anyFetched = true;
        if (next_ >= records_.size()) return false;
        current_ = &records_[next_++];
        return true;
    }
    void fill() {
        for (const auto& [k, v] : *current_)
            if (k != "denno") setText(k, v);
    }
    void onPageHeaderFormat() override { fill(); }
    void onDetailFormat() override { fill(); }
    void onReportEnd() override {
        endRan = true;
        for (size_t i = 0; i < next_; ++i) {
            auto it = records_[i].find("denno");
            if (it != records_[i].end()) addPrinted(std::stoll(it->second));
        }
    }

private:
    std::vector<Record> records_;
    size_t next_ = 0;
    const Record* current_ = nullptr;
};

}  // namespace momiji::test
