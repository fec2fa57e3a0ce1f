/*
 * Makes one pass over the raw bytes, tracking only string state and bracket depth, without
 * recursion.
 */
#include "engine/core/JsonLimits.h"

namespace eng {

size_t JsonTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped byte, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns 2, the third opener's offset.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string JsonTooDeepMessage(int maxDepth) {
    return "arrays and objects nested deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace eng
