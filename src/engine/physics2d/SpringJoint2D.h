// eng::SpringJoint2D: a spring that pulls the anchors towards `distance` apart, oscillating at
// `frequency` hertz with `dampingRatio` (0 bounces for ever, 1 is critically damped). Frequency 0 makes
// it a rigid rod. The stiffness follows the reduced mass of the two bodies and is re-derived when
// the bodies or their masses change. autoConfigureDistance takes the anchors' distance whenever the
// joint is made.
#pragma once
#include <cstdint>

#include "engine/physics2d/Joint2D.h"

namespace eng {

class SpringJoint2D final : public Joint2D {
public:
    SpringJoint2D() { autoConfigureConnectedAnchor = false; }

    bool autoConfigureDistance = true;
    float distance = 0.005f;
    float dampingRatio = 0.0f;
    float frequency = 1.0f;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                         Vector2 anchorWorld) override;
    void UpdateJoint() override;

private:
    void ApplySpring();
    float _appliedDistance = -1, _appliedFrequency = -1, _appliedDamping = -1;
    uint64_t _massVersionA = 0, _massVersionB = 0;
};

}  // namespace eng
