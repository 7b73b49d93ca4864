#pragma once
// Helpers shared by the fuzz targets: a scratch file of this process for the
// readers that take a path, and a stop that names what went wrong (libFuzzer
// keeps the input that reached it).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace momiji::fuzz {

// A file in the temporary folder, the same for every run of this process.
inline std::string scratchPath(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/momiji-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Targets whose input starts with a choice: the first byte picks one of the
// choices ('0' the first, '1' the next, … round again), the rest is the text.
template <size_t N>
const char* pick(const uint8_t* data, const char* const (&choices)[N]) {
    return choices[static_cast<uint8_t>(data[0] - '0') % N];
}
inline std::string afterChoice(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
}

// A property the reader promises does not hold for this input.
[[noreturn]] inline void broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

inline void check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) broken(what, detail);
}

}  // namespace momiji::fuzz
