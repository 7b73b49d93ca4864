// The line splitter of record files and mail texts.  The first byte picks the
// separator; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzz_support.h"

using momiji::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const separators[] = {",", "\t", " ", "", "\xE3\x80\x80", "::"};
    const std::string sep = momiji::fuzz::pick(data, separators);
    const std::string line = momiji::fuzz::afterChoice(data, size);

    std::vector<std::string> fields;
    const int n = momiji::fnSplitCsv(line, fields, sep);
    if (line.empty()) {
        check(n == -1 && fields.size() == 1 && fields[0].empty(), "an empty line is not one empty field");
        return 0;
    }
    check(n == static_cast<int>(fields.size()), "returned count differs from the fields");
    // Joined again by the separator the fields give the line without its
    // quotes: quotes are dropped and nothing else is lost or moved.
    const std::string used = sep.empty() ? std::string(",") : sep;
    std::string joined, unquoted;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? used : std::string()) + fields[i];
    for (char c : line)
        if (c != '"') unquoted += c;
    check(joined == unquoted, "fields joined differ from the line", line);
    return 0;
}
