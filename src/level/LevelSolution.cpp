/*
 * Converts authored drags between JSON text and SolutionDrag values, through the custom "drags"
 * field registered here. Parse checks each value and collects the drags in a local list, which it
 * moves to the caller only once the whole text has passed. Write emits all five keys of a drag, so
 * finite, non-negative values it wrote can be read back by Parse.
 */
#include "level/LevelSolution.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(LevelSolution, "LevelSolution") {
    r.Custom<std::vector<SolutionDrag>>("drags", &LevelSolution::drags, &LevelSolution::Parse, &LevelSolution::Write);
}

namespace {
// A number that fits a float: 1e39 would become infinity and send the pointer nowhere.
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // Written as a negated <= because comparisons with NaN are false: a plain v > max test would
    // let NaN through.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;  // also NaN
    out = static_cast<float>(v);
    return true;
}
// x may already be written when y is refused, so callers pass a local point and drop it on
// failure.
bool ReadPoint(const nlohmann::json& j, eng::Vector2& out) {
    return j.is_array() && j.size() == 2 && ReadFloat(j[0], out.x) && ReadFloat(j[1], out.y);
}
}  // namespace

eng::Status LevelSolution::Parse(std::vector<SolutionDrag>& out, std::string_view json) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an array, so
    // it is refused by the same check as valid JSON of the wrong kind.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_array()) return eng::Status::Fail("drags must be an array of drag objects");
    std::vector<SolutionDrag> drags;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& d = j[i];
        std::string at = "drag " + std::to_string(i) + ": ";
        if (!d.is_object()) return eng::Status::Fail(at + "not an object");
        SolutionDrag s;
        // The only required key. contains comes first because d is const, and indexing a const
        // object with a missing key is undefined.
        if (!d.contains("press") || !ReadPoint(d["press"], s.press)) {
            return eng::Status::Fail(at + "\"press\" must be [x, y]");
        }
        if (d.contains("path")) {
            if (!d["path"].is_array()) return eng::Status::Fail(at + "\"path\" must be a list of [x, y]");
            for (auto& p : d["path"]) {
                eng::Vector2 v;
                if (!ReadPoint(p, v)) return eng::Status::Fail(at + "\"path\" must be a list of [x, y]");
                s.path.push_back(v);
            }
        }
        // Each key is paired with the member of s it fills, so all three share one check. A
        // missing key keeps the struct's default: {"press": [1, 2]} alone gives wait 0.3, duration
        // 1, hold 0.3 and an empty path.
        for (auto [key, field] : {std::pair{"wait", &s.wait}, {"duration", &s.duration}, {"hold", &s.hold}}) {
            if (!d.contains(key)) continue;
            float v = 0;
            if (!ReadFloat(d[key], v) || v < 0) {
                return eng::Status::Fail(at + "\"" + key + "\" must be a finite number >= 0");
            }
            *field = v;
        }
        drags.push_back(std::move(s));
    }
    out = std::move(drags);
    return eng::Status::Ok();
}

std::string LevelSolution::Write(const std::vector<SolutionDrag>& drags) {
    nlohmann::json j = nlohmann::json::array();
    for (auto& d : drags) {
        nlohmann::json path = nlohmann::json::array();
        for (auto& p : d.path) path.push_back({p.x, p.y});
        // The nested braces become an object because each inner pair starts with a string; {p.x,
        // p.y} starts with a number and so becomes an array.
        j.push_back({{"wait", d.wait}, {"press", {d.press.x, d.press.y}}, {"path", path}, {"duration", d.duration},
                     {"hold", d.hold}});
    }
    return j.dump();
}
