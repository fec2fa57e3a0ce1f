// The service layer's own persistent record: play time, its vibration switch, the A/B groups, the
// rendering quality it settled on and a few counters. It is stored whole, as one JSON object with
// its fields in declaration order, in the preferences store under `kPrefsKey`.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Zelto::HyperCasual {

class SaveData {
public:
    static constexpr const char* kPrefsKey = "Zelto.HyperCasual.SystemService.SaveData";

    double totalPlayTime = 0.0;
    bool vibrationEnabled = true;
    bool soundEnabled = true;
    bool testGroupAssigned = false;
    bool reviewRequested = false;
    // Entry i: the prefix of test i, "_" and its group; empty when no test filled index i.
    std::vector<std::string> testGroupValues;
    float urpDpi = 0.0f;
    int msaa = 1;
    int interstitialCount = 0;
    int rewardedCount = 0;
    int bannerCount = 0;
    std::string firstOpenTime;
    std::string userData;  // a game-defined record as JSON text; empty: none
    // Not stored: the fields FromJson found of the wrong kind (each kept at its zero value), one
    // description each, for the reader to report.
    std::vector<std::string> readProblems;

    // A fresh record rendering at `defaultDpi`.
    explicit SaveData(float defaultDpi);

    // Puts values the hub cannot use back in range: an msaa of 0 becomes 1 and a urpDpi of 0 the
    // default (absent keys read as 0). Values no run could have written (negative or non-finite
    // play time and counters, an unusable dpi, an msaa other than 1 to 4) are reset too, and each
    // such repair is described in the returned list so the caller can report it.
    std::vector<std::string> Verify(float defaultDpi);

    std::string ToJson() const;

    // The record in stored text, or why there is none: empty text ("empty": nothing stored) or
    // text that is not a JSON object. Absent keys read as their zero value (false, 0, empty), before
    // any repair; a field of the wrong kind keeps its zero value and is named in `readProblems`,
    // the rest of the record is kept.
    static eng::Result<SaveData> FromJson(std::string_view text);
    // Only blanks: nothing is stored.
    static bool IsBlank(std::string_view text);
};

}  // namespace Zelto::HyperCasual
