#include "frame/UserData.h"

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "frame/SaveDataUtil.h"

namespace {
// Reads one key into `field` when present; a wrong type keeps the default and is noted in `problems`.
template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& field, std::vector<std::string>& problems) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        if constexpr (std::is_same_v<T, int>) {
            // A number that does not fit (1e10) would wrap to a wrong level; treat it as a wrong value.
            if (!it->is_number() || it->get<double>() < std::numeric_limits<int>::min() ||
                it->get<double>() > std::numeric_limits<int>::max())
                throw nlohmann::json::type_error::create(302, "not a 32-bit integer", nullptr);
        }
        T v = it->get<T>();
        field = v;
    } catch (const nlohmann::json::exception&) {
        problems.push_back(std::string("\"") + key + "\" has the wrong type (" + it->type_name() + ")");
    }
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}
}  // namespace

std::string UserData::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["sound"] = sound;
    j["vibration"] = vibration;
    j["skybox"] = skybox;
    j["noConnection"] = noConnection;
    j["levelComplete"] = levelComplete;
    j["levelList"] = levelList;
    j["header"] = header;
    j["clearParticle"] = clearParticle;
    j["debugLevel"] = debugLevel;
    return j.dump();
}

eng::Result<UserData> UserData::FromJson(std::string_view text) {
    if (eng::JsonTooDeep(text)) return eng::Status::Fail(eng::JsonTooDeepMessage());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return eng::Status::Fail("not valid JSON");
    if (!j.is_object()) return eng::Status::Fail("not a JSON object");
    UserData r;
    std::vector<std::string> unread;
    ReadKey(j, "level", r.level, unread);
    ReadKey(j, "sound", r.sound, unread);
    ReadKey(j, "vibration", r.vibration, unread);
    ReadKey(j, "skybox", r.skybox, unread);
    ReadKey(j, "noConnection", r.noConnection, unread);
    ReadKey(j, "levelComplete", r.levelComplete, unread);
    ReadKey(j, "levelList", r.levelList, unread);
    ReadKey(j, "header", r.header, unread);
    ReadKey(j, "clearParticle", r.clearParticle, unread);
    ReadKey(j, "debugLevel", r.debugLevel, unread);
    r.unreadKeys = Joined(unread, "; ");
    if (!r.unreadKeys.empty())
        eng::Log::Error(std::string("[UserData.Load] ") + _path + ": " + r.unreadKeys + "; default kept");
    return r;
}

UserData UserData::Load() {
    SaveDataUtil::RemoveTemporaries(_path);
    std::optional<UserData> loaded = SaveDataUtil::LoadRecord<UserData>(_path);
    const bool partial = loaded && !loaded->unreadKeys.empty();
    if ((!loaded || partial) && SaveDataUtil::Exists(_path)) {
        // The file is there but unreadable, or some of its values were replaced by defaults: keep
        // the whole original beside the record that is about to replace it, so nothing is lost.
        std::string bad = SaveDataUtil::KeepAside(_path);
        if (!bad.empty())
            eng::Log::Warning(std::string("[UserData.Load] the ") + (loaded ? "partly unreadable" : "unreadable") +
                              " save file was kept as " + bad);
    }
    UserData user = loaded ? std::move(*loaded) : UserData();
    user.unreadKeys.clear();
    if (user.level <= 0) user.level = 1;
    if (user.levelList.empty()) user.levelList = user.levelLists.front();
    if (user.header.empty()) user.header = "Default";
    user.Save();
    return user;
}

void UserData::Save() const { SaveDataUtil::SaveRecord(_path, *this); }

void UserData::ClearLevel() {
    if (level < std::numeric_limits<int>::max()) level += 1;  // the last level repeats rather than wrapping
    Save();
}

void UserData::Delete() { SaveDataUtil::Delete(_path); }
