// The report layout files a shop may edit.  A layout that is read is written
// out and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "printing/report/layout_file.h"

using momiji::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    momiji::report::ReportLayout layout;
    std::string err;
    if (!momiji::report::parseLayout(text, layout, err)) {
        check(!err.empty(), "a refused layout has no reason");
        return 0;
    }
    const std::string written = momiji::report::formatLayout(layout);
    momiji::report::ReportLayout again;
    check(momiji::report::parseLayout(written, again, err), "a written layout is refused", err + "\n" + written);
    check(momiji::report::formatLayout(again) == written, "a written layout reads differently", written);
    return 0;
}
