// VirtualCameraUtil: fills the member list of a camera rig's target group.
#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "sdk/CameraTargetGroup.h"

class VirtualCameraUtil {
public:
    // Empties the group's members and adds `target`.
    static void SetTarget(sdk::CameraTargetGroup& group, eng::Transform* target, float weight, float radius);
    // Empties the group's members and adds each target in order, all with the same weight and radius.
    static void SetTargets(sdk::CameraTargetGroup& group, const std::vector<eng::Transform*>& targets, float weight,
                           float radius);
};
