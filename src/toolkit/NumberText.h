// Number texts of the toolkit's dumps and diagnostics: fixed decimals ("F4") and the shortest text
// that reads back to the same float. Always '.' as the decimal mark, whatever the C locale says.
#pragma once
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

struct NumberText {
    static std::string Fixed(float v, int decimals);
    // "(x, y, z)", each component with `decimals` decimals.
    static std::string Fixed(eng::Vector3 v, int decimals);
    // "(x, y, z, w)", each component with `decimals` decimals.
    static std::string Fixed(eng::Quaternion q, int decimals);
    static std::string Shortest(float v);
};
