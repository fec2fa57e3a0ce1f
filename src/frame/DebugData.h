// Debug switches, saved as a file of their own in the user record's format. Start-up does not load
// them: every run begins with the defaults.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"

class DebugData {
public:
    static constexpr const char* _path = "SaveData/DebugData/debug_data.txt";
    bool header = false;
    bool retry = true;

    void Save() const;
    // A fresh record with the defaults when the file is missing or unreadable.
    static DebugData Load();

    std::string ToJson() const;
    // Keys of the wrong type keep their defaults; text that is not a JSON object fails.
    static eng::Result<DebugData> FromJson(std::string_view text);
};
