// Helpers for tests of the SDK stand-ins and their callers: a fresh folder per test that is removed
// afterwards, and the lines of a JSON-lines report file as parsed objects.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace sdktest {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        _path = (std::filesystem::temp_directory_path() /
                 ("sh_sdk_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                    .string();
        std::filesystem::remove_all(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline std::vector<nlohmann::json> ReadJsonLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

inline void WriteText(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << text;
}

}  // namespace sdktest
