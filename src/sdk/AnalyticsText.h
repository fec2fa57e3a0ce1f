// Text measures of the analytics service, which counts characters in UTF-16 units while our texts
// are UTF-8: the length in those units, a cut that never splits a character, and the service's
// rule for event, parameter and user-property names.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk::AnalyticsText {

// Length in UTF-16 units; a byte that is not valid UTF-8 counts as one unit.
size_t Utf16Length(std::string_view text);
// The longest start of `text` of at most `maxUnits` UTF-16 units that ends on a whole character.
std::string CutUtf16(std::string_view text, size_t maxUnits);
// Empty when `name` is a valid name of at most `maxLength` characters, else why not.
std::string CheckName(std::string_view name, size_t maxLength);

}  // namespace sdk::AnalyticsText
