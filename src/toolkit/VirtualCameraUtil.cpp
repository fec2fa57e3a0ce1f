/*
 * Both functions clear the group before adding, so earlier members are dropped and an empty vector
 * leaves the group without any.
 */
#include "toolkit/VirtualCameraUtil.h"

void VirtualCameraUtil::SetTarget(sdk::CameraTargetGroup& group, eng::Transform* target, float weight, float radius) {
    group.m_Targets.clear();
    group.AddMember(target, weight, radius);
}

void VirtualCameraUtil::SetTargets(sdk::CameraTargetGroup& group, const std::vector<eng::Transform*>& targets,
                                   float weight, float radius) {
    group.m_Targets.clear();
    for (eng::Transform* t : targets) group.AddMember(t, weight, radius);
}
