// BodyUtil: small helpers for steering bodies. TorqueSpring gives the rotation error, as the vector
// part of a quaternion on the shorter arc, that turns a transform's forward axis towards a target.
#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class BodyUtil {
public:
    // `world` false: the direction to the target is turned by the parent's rotation first.
    static eng::Vector3 TorqueSpring(const eng::Transform& transform, eng::Vector3 targetPosition, bool world);
};
