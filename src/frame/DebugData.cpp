/*
 * Converts the debug switches to and from JSON and leaves the file access to SaveDataUtil.
 */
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

eng::Result<DebugData> DebugData::FromJson(std::string_view text) {
    // Checked first so that text nested too deeply never reaches the parser.
    if (eng::JsonTooDeep(text)) return eng::Status::Fail(eng::JsonTooDeepMessage());
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // turns into a failure.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return eng::Status::Fail("not a JSON object");
    DebugData r;
    if (auto it = j.find("header"); it != j.end() && it->is_boolean()) r.header = it->get<bool>();
    // For example, {"retry": 0} leaves retry true, because a number is not a boolean.
    if (auto it = j.find("retry"); it != j.end() && it->is_boolean()) r.retry = it->get<bool>();
    return r;
}

void DebugData::Save() const { SaveDataUtil::SaveRecord(_path, *this); }

DebugData DebugData::Load() {
    auto r = SaveDataUtil::LoadRecord<DebugData>(_path);
    return r ? *r : DebugData();
}
