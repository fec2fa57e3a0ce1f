#include "frame/SaveDataUtil.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "frame/SaveDataPathUtil.h"

namespace fs = std::filesystem;

std::string SaveDataUtil::dataPath() { return SaveDataPathUtil::GetFolderPath(); }

bool SaveDataUtil::Exists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(SaveDataPathUtil::MakeFullPath(path), ec);
}

void SaveDataUtil::Save(std::string_view path, std::string_view text) {
    fs::path full = SaveDataPathUtil::MakeFullPath(path);
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    fs::path tmp = full;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.put('\n');
        out.flush();
        if (!out) {
            out.close();
            fs::remove(tmp, ec);  // a half-written temporary file is of no use to anyone
            throw std::runtime_error("cannot write " + tmp.string());
        }
    }
    // On disk before the rename, so a power loss leaves the old record or the new one.
    if (int fd = ::open(tmp.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    fs::rename(tmp, full, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot replace " + full.string());
    }
}

std::optional<std::string> SaveDataUtil::Load(std::string_view path) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        eng::Log::Error("次のファイルが存在しません: " + full);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void SaveDataUtil::Delete(std::string_view path) {
    std::error_code ec;
    fs::remove(SaveDataPathUtil::MakeFullPath(path), ec);
}

std::string SaveDataUtil::KeepAside(std::string_view path) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    std::string bad = full + ".bad";
    std::error_code ec;
    if (!fs::exists(full, ec)) return {};
    fs::rename(full, bad, ec);
    return ec ? std::string() : bad;
}

void SaveDataUtil::LogParseError(std::string_view path, const std::string& error) {
    eng::Log::Error("[SaveDataUtil.Load] " + SaveDataPathUtil::MakeFullPath(path) + ": " + error);
}
