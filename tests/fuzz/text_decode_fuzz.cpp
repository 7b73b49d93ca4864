// Reading a file's bytes as text (encoding detection and conversion) and the
// code page 932 routines that the text then passes through.  The first byte
// picks the encoding name the operator gave ("" = detect).
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/cp932.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "fuzz_support.h"

using momiji::fuzz::check;

namespace {

void checkUtf8Routines(const std::string& s) {
    using namespace momiji;
    check(looksLikeUtf8(s), "decoded text is no UTF-8");
    // A string written to a Shift_JIS file takes exactly the bytes that the
    // field limits counted.
    check(static_cast<int>(toCp932(s).size()) == fnLenB(s), "toCp932 size differs from fnLenB", s);
    for (const std::string& t : {fnNfc(s), fnNarrow(s), fnWide(s), fnHiragana(s), fnKatakana(s), trimBlanksWide(s),
                                 fnDelSpace(s), fnDelCrLf(s)})
        check(looksLikeUtf8(t), "a conversion made malformed UTF-8", s);
    for (int limit : {0, 1, 2, 3, 7, 40}) {
        std::string rest = s;
        const std::string head = fnLeftB(rest, limit);
        check(head + rest == s, "fnLeftB lost text", s);
        check(fnLenB(head) <= limit, "fnLeftB gave too many bytes", s);
        std::string front = s;
        const std::string tail = fnRightB(front, limit);
        check(front + tail == s, "fnRightB lost text", s);
        check(fnLenB(tail) <= limit, "fnRightB gave too many bytes", s);
        check(looksLikeUtf8(fnRSet(s, limit, "＊")), "fnRSet made malformed UTF-8", s);
    }
    check(fromU32(toU32(s)) == s, "UTF-32 round trip changed the text", s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"", "utf-8", "sjis", "utf-16", "UTF-16BE", "cp932", "latin1"};
    const std::string encoding = momiji::fuzz::pick(data, names);
    const std::string bytes = momiji::fuzz::afterChoice(data, size);

    momiji::TextFile file;
    if (momiji::decodeTextFile(bytes, encoding, file)) {
        check(file.problem.empty() && file.badLine == 0, "a read file carries a problem");
        check(file.text.find('\r') == std::string::npos, "a CR is left in the text");
        checkUtf8Routines(file.text);
    } else {
        check(!file.problem.empty(), "a refused file has no reason");
    }
    const std::string lenient = momiji::fromCp932OrUtf8(bytes);
    check(momiji::looksLikeUtf8(lenient), "fromCp932OrUtf8 made malformed UTF-8");
    check(momiji::looksLikeUtf8(momiji::fromCp932(bytes)), "fromCp932 made malformed UTF-8");
    // Malformed input must not upset the byte counting either.
    (void)momiji::fnLenB(bytes);
    (void)momiji::toCp932(bytes);
    return 0;
}
