/*
 * Converts the record to and from JSON text and repairs its values. Reading takes two steps:
 * FromJson starts from an all-zero record and lets a FieldReader fill in each key, collecting
 * wrong kinds in readProblems; the caller then runs Verify with the real default dpi to replace
 * zeros and out-of-range values. FromJson does not call Verify itself, so until then msaa and
 * urpDpi may be 0. Neither step logs: both hand their findings back as text.
 */
#include "service/SaveData.h"
#include "engine/core/JsonLimits.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Zelto::HyperCasual {

namespace {

using Json = nlohmann::ordered_json;

// No screen renders finer than this; a larger stored dpi is damage, not a setting.
constexpr float kMaxDpi = 10000.0f;

// Formats a number as JSON does. NaN and the infinities come out as "null", since JSON has no
// number for them.
std::string Num(double v) {
    Json j = v;
    return j.dump();
}

// Readers of one key: absent or null keeps the zero value already in `field`; a value of the wrong
// kind keeps it too and is named in `problems`.
struct FieldReader {
    const Json& object;
    std::vector<std::string>& problems;

    // The pointer refers into the parsed object, so it is valid only as long as that object is.
    const Json* Find(const char* key) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        return &*it;
    }
    void Wrong(const char* key, const Json& v, const char* wanted) const {
        problems.push_back(std::string(key) + " is " + eng::JsonPreview(v) + ", not " + wanted + "; read as its zero value");
    }
    void Read(const char* key, bool& field) const {
        if (const Json* v = Find(key)) {
            if (v->is_boolean()) field = v->get<bool>();
            else Wrong(key, *v, "true or false");
        }
    }
    void Read(const char* key, int& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (v->is_number()) {
            // Going through double accepts 4.0 as 4 and refuses 2.5 and 3e9. The range is tested
            // before the cast because converting a double that does not fit an int is undefined.
            double d = v->get<double>();
            if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
                d <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(d);
                return;
            }
        }
        Wrong(key, *v, "a whole number");
    }
    void Read(const char* key, double& field) const {
        if (const Json* v = Find(key)) {
            if (v->is_number()) field = v->get<double>();
            else Wrong(key, *v, "a number");
        }
    }
    void Read(const char* key, float& field) const {
        // Starts from the present value, so an absent or wrong key leaves the field as it was.
        // This step does not check the range; Verify does that for the dpi.
        double d = field;
        Read(key, d);
        field = static_cast<float>(d);
    }
    void Read(const char* key, std::string& field) const {
        if (const Json* v = Find(key)) {
            if (v->is_string()) field = v->get<std::string>();
            else Wrong(key, *v, "a text");
        }
    }
    void Read(const char* key, std::vector<std::string>& field) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Wrong(key, *v, "a list of texts");
            return;
        }
        // Keep every position: a group's place in the list is its test's index.
        for (size_t i = 0; i < v->size(); ++i) {
            const Json& e = (*v)[i];
            if (e.is_string()) {
                field.push_back(e.get<std::string>());
            } else {
                // A null entry becomes empty without a report. ["a_1", null, 5] reads as "a_1" and
                // two empty texts, with one problem named, for index 2.
                if (!e.is_null())
                    problems.push_back(std::string(key) + "[" + std::to_string(i) + "] is " + eng::JsonPreview(e) +
                                       ", not a text; read as empty");
                field.emplace_back();
            }
        }
    }
};

}  // namespace

// Verify does not change the other initial values here; with a default of 0, urpDpi simply stays
// 0, which FromJson relies on.
SaveData::SaveData(float defaultDpi) : urpDpi(defaultDpi) { Verify(defaultDpi); }

std::vector<std::string> SaveData::Verify(float defaultDpi) {
    std::vector<std::string> repaired;
    // isfinite is needed next to the comparison: NaN < 0 is false, so NaN would otherwise pass.
    if (!std::isfinite(totalPlayTime) || totalPlayTime < 0) {
        repaired.push_back("totalPlayTime " + Num(totalPlayTime) + " is not a play time; reset to 0");
        totalPlayTime = 0;
    }
    // Zero is how an absent key reads, so it is replaced without a report, here and for urpDpi. An
    // msaa of 3 is within range and stays; UsableSampleCount later maps it to one sample.
    if (msaa == 0) {
        msaa = 1;
    } else if (msaa < 1 || msaa > 4) {
        repaired.push_back("msaa " + std::to_string(msaa) + " is not a sample count; reset to 1");
        msaa = 1;
    }
    if (urpDpi == 0) {
        urpDpi = defaultDpi;
    } else if (!std::isfinite(urpDpi) || urpDpi < 0 || urpDpi > kMaxDpi) {
        repaired.push_back("urpDpi " + Num(urpDpi) + " is not a usable dpi; reset to " + Num(defaultDpi));
        urpDpi = defaultDpi;
    }
    // The pairs hold pointers, so the reset reaches the record's own counters although the loop
    // works on copies.
    for (auto [name, count] : {std::pair{"interstitialCount", &interstitialCount},
                               std::pair{"rewardedCount", &rewardedCount}, std::pair{"bannerCount", &bannerCount}}) {
        if (*count < 0) {
            repaired.push_back(std::string(name) + " " + std::to_string(*count) + " is negative; reset to 0");
            *count = 0;
        }
    }
    return repaired;
}

// The ordered JSON type writes keys in the order they are assigned here. userData is stored as a
// quoted string, not as a nested object. dump throws if a text is not valid UTF-8, and a
// non-finite play time is written as null, which reads back as 0.
std::string SaveData::ToJson() const {
    Json j;
    j["totalPlayTime"] = totalPlayTime;
    j["vibrationEnabled"] = vibrationEnabled;
    j["soundEnabled"] = soundEnabled;
    j["testGroupAssigned"] = testGroupAssigned;
    j["reviewRequested"] = reviewRequested;
    j["testGroupValues"] = testGroupValues;
    j["urpDpi"] = urpDpi;
    j["msaa"] = msaa;
    j["interstitialCount"] = interstitialCount;
    j["rewardedCount"] = rewardedCount;
    j["bannerCount"] = bannerCount;
    j["firstOpenTime"] = firstOpenTime;
    j["userData"] = userData;
    return j.dump();
}

bool SaveData::IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

eng::Result<SaveData> SaveData::FromJson(std::string_view text) {
    if (IsBlank(text)) return eng::Status::Fail("empty");
    // Nesting is checked before parsing, so text that is too deep is refused before a tree is
    // built from it.
    if (eng::JsonTooDeep(text)) return eng::Status::Fail(eng::JsonTooDeepMessage());
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return eng::Status::Fail("not valid JSON");
    if (!j.is_object()) return eng::Status::Fail("not a JSON object but " + std::string(j.type_name()));
    SaveData r(0.0f);
    // The constructor switches both on and sets msaa to 1. They are cleared so that an absent key
    // reads as zero: a record without "soundEnabled" has sound off, and Verify does not change
    // that.
    r.vibrationEnabled = r.soundEnabled = false;
    r.msaa = 0;
    FieldReader f{j, r.readProblems};
    f.Read("totalPlayTime", r.totalPlayTime);
    f.Read("vibrationEnabled", r.vibrationEnabled);
    f.Read("soundEnabled", r.soundEnabled);
    f.Read("testGroupAssigned", r.testGroupAssigned);
    f.Read("reviewRequested", r.reviewRequested);
    f.Read("testGroupValues", r.testGroupValues);
    f.Read("urpDpi", r.urpDpi);
    f.Read("msaa", r.msaa);
    f.Read("interstitialCount", r.interstitialCount);
    f.Read("rewardedCount", r.rewardedCount);
    f.Read("bannerCount", r.bannerCount);
    f.Read("firstOpenTime", r.firstOpenTime);
    f.Read("userData", r.userData);
    return r;
}

}  // namespace Zelto::HyperCasual
