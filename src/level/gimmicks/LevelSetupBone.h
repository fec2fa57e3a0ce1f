// The soft-body set-up command: every bone of the object's SpriteSkin gets a Rigidbody2D and two
// SpringJoint2Ds tying it to its neighbours in bone order (the end bones' second joint disabled),
// each with automatic distance and connected anchor and frequency 3.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Result.h"

namespace eng {
class SceneObject;
}

class LevelSetupBone final : public eng::Component {
public:
    static constexpr float kFrequency = 3.0f;
    // Fails, changing nothing, without a SpriteSkin, with a missing or repeated bone, fewer than two
    // bones or a bone that already has spring joints.
    static eng::Status SetupJoint(eng::SceneObject& obj);
};
