// Shared by the fuzz targets: the input as text, a scratch folder of this process for loaders that
// read files, and a loud failure for a broken round trip (libFuzzer records the input).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz: %s\n%.*s\n", what, static_cast<int>(std::min<size_t>(detail.size(), 2000)),
                 detail.data());
    std::abort();
}

// A folder of its own under the temporary folder, removed when the process ends normally. The
// name is never freed: the exit handler that removes the folder runs after static destructors.
inline const std::string& Scratch() {
    static const std::string* path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sh-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Fail("cannot create a scratch folder");
        auto* kept = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*path, ec);
        });
        return kept;
    }();
    return *path;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("cannot write the scratch file", path);
}

}  // namespace fuzz
