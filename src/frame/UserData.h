// The player's progress and settings: one record, stored as readable compact JSON in
// "SaveData/UserData/user_data.txt" under the persistent data folder, written whole after every
// change that matters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

class UserData {
public:
    static constexpr const char* _path = "SaveData/UserData/user_data.txt";

    int level = 1;
    bool sound = true;
    bool vibration = true;
    std::string skybox = "Sky_01";
    bool noConnection = true;
    std::string levelComplete = "Default";
    std::string levelList;
    std::string header = "Balloon";
    int clearParticle = 0;
    int debugLevel = 1;
    // Not stored: the level lists that exist; the first is the default.
    std::vector<std::string> levelLists{"2023-04-10-1"};
    // Not stored: the keys FromJson could not use and left at their defaults (empty: none).
    std::string unreadKeys;

    // Reads the record (defaults when there is none), applies the fix-ups and saves it.
    static UserData Load();
    void Save() const;
    void StartLevel() {}
    void ClearLevel();
    void FailLevel() { Save(); }
    static void Delete();

    std::string ToJson() const;
    // Any JSON object is accepted: missing keys keep their defaults, unknown keys are ignored, a key
    // of the wrong type keeps its default, is logged and named in `unreadKeys` (the rest still
    // loads; Load then keeps the original file aside). Text that is not a JSON object fails.
    static eng::Result<UserData> FromJson(std::string_view text);
};
