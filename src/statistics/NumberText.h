// The default text of a 64-bit float in the statistics reports: the shortest text that reads back
// to the same value, '.' as the decimal mark, "E" for exponents, "NaN" and "Infinity" spelled out.
#pragma once
#include <string>

namespace Zelto::Statistics {

struct NumberText {
    static std::string Default(double v);
};

}  // namespace Zelto::Statistics
