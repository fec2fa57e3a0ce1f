// Limits every JSON reader of the game applies to outside text (saves, preferences, settings,
// prefabs, scripts), so a hostile or damaged file is refused with a message instead of exhausting
// the stack. nlohmann parses iteratively, but dumping a value and our own tree readers recurse, so
// nesting is checked on the text before it is parsed. Free of nlohmann so any target may use it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// The deepest nesting of arrays and objects a reader accepts; content needs about 15.
inline constexpr int kJsonMaxDepth = 100;

// The byte offset of the first '[' or '{' that opens nesting level `maxDepth + 1`, or npos when the
// text nests no deeper than `maxDepth`. Brackets inside strings (escapes included) do not count;
// the text need not be valid JSON.
size_t JsonTooDeepAt(std::string_view text, int maxDepth = kJsonMaxDepth);
inline bool JsonTooDeep(std::string_view text, int maxDepth = kJsonMaxDepth) {
    return JsonTooDeepAt(text, maxDepth) != std::string_view::npos;
}
// The reader's message for text refused by JsonTooDeep.
std::string JsonTooDeepMessage(int maxDepth = kJsonMaxDepth);

// A short form of a parsed value for messages: scalars as JSON text cut to `limit` characters,
// arrays and objects by kind and size only, so a message never grows with (or recurses into) the
// value. `Json` is an nlohmann json type; invalid UTF-8 in strings is replaced.
template <class Json>
std::string JsonPreview(const Json& v, size_t limit = 40) {
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + (v.size() == 1 ? " key" : " keys");
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " item" : " items");
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (s.size() > limit) s = s.substr(0, limit) + "...";
    return s;
}

}  // namespace eng
