#pragma once
// Helpers of the fuzz targets. VORNEL_FUZZ_CHECK: a broken invariant prints
// what and where, then aborts, which libFuzzer and the replay test both
// report. scratchFile: a file of a private folder of the process (removed
// at exit), for readers that take a path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define VORNEL_FUZZ_CHECK(condition)                                                              \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace vornel::fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vornel-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        static std::string removeAtExit = tmpl;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return std::filesystem::path(tmpl);
    }();
    return folder;
}

// `name` in the scratch folder, holding exactly `data`.
inline std::filesystem::path scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const auto path = scratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) std::abort();
    return path;
}

}  // namespace vornel::fuzz
