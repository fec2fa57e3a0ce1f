// Parses "key:value" pieces separated by one character ("a:1,b:2") into a dictionary; the first
// occurrence of a key wins. Numbers are read the "en-US" way (a point as decimal separator).
#pragma once
#include <map>
#include <string>
#include <string_view>

class StringValues {
public:
    StringValues(std::string_view str, int skip, char separator);
    std::map<std::string, std::string> values;

    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
};
