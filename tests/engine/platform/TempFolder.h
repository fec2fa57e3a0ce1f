// A fresh folder under the system's temporary folder for one test, removed afterwards, and a log
// listener that keeps the errors raised while it lives.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sh-platform-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

class LogErrors {
public:
    LogErrors()
        : _connection(Log::messageReceived().Connect([this](const LogMessage& m) {
              if (m.type == LogType::Error || m.type == LogType::Exception) lines.push_back(m.condition);
          })) {}
    std::vector<std::string> lines;

private:
    Connection _connection;
};

}  // namespace eng::testing
