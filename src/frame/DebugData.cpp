#include "frame/DebugData.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "frame/SaveDataUtil.h"

std::string DebugData::ToJson() const {
    nlohmann::ordered_json j;
    j["header"] = header;
    j["retry"] = retry;
    return j.dump();
}

bool DebugData::FromJson(std::string_view text, std::string& error) {
    if (eng::JsonTooDeep(text)) {
        error = eng::JsonTooDeepMessage();
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (auto it = j.find("header"); it != j.end() && it->is_boolean()) header = it->get<bool>();
    if (auto it = j.find("retry"); it != j.end() && it->is_boolean()) retry = it->get<bool>();
    return true;
}

void DebugData::Save() const { SaveDataUtil::SaveRecord(_path, *this); }

DebugData DebugData::Load() {
    auto r = SaveDataUtil::LoadRecord<DebugData>(_path);
    return r ? *r : DebugData();
}
