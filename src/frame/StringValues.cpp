/*
 * Splits the input twice, first on the caller's separator and then on ':', and keeps the pairs in
 * a map that the getters look up by key. Numbers are parsed from the stored text at each call, and
 * a missing key or text that is not wholly a number gives the caller's default.
 */
#include "frame/StringValues.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace {
// The pieces are views into `s`, which must outlive them. Empty pieces are kept: "a,,b" gives
// three, and an empty string gives one.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}
}  // namespace

StringValues::StringValues(std::string_view str, int skip, char separator) {
    auto pieces = Split(str, separator);
    for (size_t i = skip < 0 ? 0 : static_cast<size_t>(skip); i < pieces.size(); ++i) {
        auto kv = Split(pieces[i], ':');
        // A piece without a colon, or with two as in "a:b:c", is dropped.
        if (kv.size() != 2) continue;
        values.emplace(std::string(kv[0]), std::string(kv[1]));  // emplace keeps the first
    }
}

std::string StringValues::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

int StringValues::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string& v = it->second;
    const char* b = v.data();
    // std::from_chars rejects a leading plus sign, so it is stepped over first.
    if (!v.empty() && *b == '+') ++b;
    int out = 0;
    auto [p, ec] = std::from_chars(b, v.data() + v.size(), out);
    // The end check refuses trailing characters such as "12px"; an out-of-range number fails
    // through `ec`.
    return ec == std::errc() && p == v.data() + v.size() && !v.empty() ? out : defaultValue;
}

float StringValues::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string& v = it->second;
    const char* b = v.data();
    if (!v.empty() && *b == '+') ++b;
    float out = 0;
    auto [p, ec] = std::from_chars(b, v.data() + v.size(), out);  // locale-independent: always '.'
    return ec == std::errc() && p == v.data() + v.size() && !v.empty() ? out : defaultValue;
}
