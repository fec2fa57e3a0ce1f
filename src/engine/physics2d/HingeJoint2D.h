// eng::HingeJoint2D: lets its body turn about the anchor relative to the connected body (or the
// world). The motor drives the relative angular speed towards motor.motorSpeed (degrees per second,
// counter-clockwise positive) with at most motor.maxMotorTorque; limits are degrees from the relative
// angle the joint was made at.
#pragma once
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/JointMotor2D.h"

namespace eng {

class HingeJoint2D final : public Joint2D {
public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                         Vector2 anchorWorld) override;
    void UpdateJoint() override;
};

}  // namespace eng
