// sdk::CameraTargetGroup: our stand-in for the camera-rig package's target group — a weighted list
// of transforms, each with a radius, that a rig frames. Besides the member list it answers the
// group's bounding sphere (weighted centre, radius reaching every member's sphere), which is what a
// rig aims at; members whose objects were destroyed are skipped.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace sdk {

class CameraTargetGroup final : public eng::Component {
public:
    struct Target {
        eng::Ref<eng::Transform> target;
        float weight = 1.0f;
        float radius = 0.0f;
    };
    std::vector<Target> m_Targets;

    void AddMember(eng::Transform* t, float weight, float radius);
    void RemoveMember(eng::Transform* t);
    // Index of the member, or -1.
    int FindMember(const eng::Transform* t) const;
    bool IsEmpty() const;
    // The weighted centre and the radius that holds every member's sphere; false when empty.
    bool BoundingSphere(eng::Vector3& center, float& radius) const;
};

}  // namespace sdk
