// VectorText: the toolkit's dumps of vectors and rotations, each component with fixed decimals
// through eng::NumberText::Fixed: "(x, y, z)" and "(x, y, z, w)".
#pragma once
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

struct VectorText {
    static std::string Fixed(eng::Vector3 v, int decimals);
    static std::string Fixed(eng::Quaternion q, int decimals);
};
