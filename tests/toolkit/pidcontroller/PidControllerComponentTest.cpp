/*
 * Runs the hinge motor controller in a simulated 2D scene and checks where the arm ends up. Arm
 * builds a body, collider, hinge and controller; the controller reads the body's angle, and its
 * output appears as the hinge's motor speed. Tests set the target and gains, then advance whole
 * frames or seconds. A frame's physics runs before Start and Update, so a newly built arm or a
 * changed gain needs a second frame to show its effect.
 */
#include <gtest/gtest.h>

#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PhysicsFixture.h"
#include "toolkit/PidController.h"

namespace physics_test {
namespace {

class PidControllerScene : public PhysicsTest {
protected:
    // An arm of length 2 hinged to the world at its left end, (0, 0), and its controller.
    PidController* Arm(float startDegrees = 0.0f) {
        // The box is 2 wide and centred on x = 1, so the local anchor (-1, 0) is its left end, at
        // the origin when the start angle is 0.
        SceneObject* o = Object("Arm", {1, 0});
        o->transform()->SetEulerAngles({0, 0, startDegrees});
        body = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
        hinge = o->AddComponent<HingeJoint2D>();
        hinge->anchor = {-1, 0};
        hinge->useMotor = true;
        return o->AddComponent<PidController>();
    }
    // Wrapped into 0 to 360, so comparisons with a target near 0 need DeltaAngle or a check of
    // both sides.
    float Angle() const { return Mathf::Repeat(body->transform()->eulerAngles().z, 360.0f); }

    Rigidbody2D* body = nullptr;
    HingeJoint2D* hinge = nullptr;
};

TEST_F(PidControllerScene, HoldsTheArmAtItsTargetAgainstGravity) {
    PidController* pid = Arm();
    pid->_axisP = 5.0f;
    // From 60 to 300 the short way leads down through 0, so the second target also covers the wrap
    // while gravity pulls.
    for (float target : {60.0f, 300.0f, 180.0f}) {
        SCOPED_TRACE("target " + std::to_string(target));
        pid->targetRotation = target;
        Seconds(3);
        EXPECT_NEAR(Mathf::DeltaAngle(Angle(), target), 0.0f, 0.5f);
        EXPECT_NEAR(body->angularVelocity(), 0.0f, 1.0f);
        // The centre stays half an arm length from the origin as long as the hinge holds.
        EXPECT_NEAR(body->position().Magnitude(), 1.0f, 0.01f);  // still on its hinge
    }
}

TEST_F(PidControllerScene, TakesTheShortWayRoundThroughZero) {
    physics.gravity = {0, 0};
    engine.time.fixedDeltaTime = 1.0f / 60.0f;  // one physics step per frame
    PidController* pid = Arm(10.0f);
    pid->targetRotation = 350.0f;
    pid->_axisP = 1.0f;
    // With a proportional gain of 1 and nothing else, the motor speed equals the error, which lets
    // the test compare it directly: 350 - 10 = 340, wrapped to -20.
    pid->_axisI = 0.0f;
    pid->_axisD = 0.0f;
    engine.Frame();  // Start runs after this frame's physics
    engine.Frame();
    // The numbers below hold for one controller step from the starting pose; a second step would
    // already see a moved arm.
    ASSERT_EQ(engine.lastFixedSteps(), 1);
    EXPECT_NEAR(pid->lastError(), -20.0f, 1e-3f);
    EXPECT_NEAR(hinge->motor.motorSpeed, -20.0f, 1e-3f);  // clockwise, towards 350 through 0
    EXPECT_EQ(hinge->motor.maxMotorTorque, 10000.0f);

    Seconds(0.5f);
    const float angle = Angle();
    // The short way keeps the arm within 10 degrees of zero on either side. The long way would
    // have taken it somewhere between 10 and 350.
    EXPECT_TRUE(angle < 10.0f || angle > 350.0f) << angle;
    // The speed is proportional to the error, so the error fades roughly as 20 * e^-t and is far
    // below the tolerance by now.
    Seconds(8);
    EXPECT_NEAR(Mathf::DeltaAngle(Angle(), 350.0f), 0.0f, 0.5f);
}

TEST_F(PidControllerScene, GainsAreReadAgainEveryFrame) {
    physics.gravity = {0, 0};
    PidController* pid = Arm();
    pid->targetRotation = 90.0f;
    engine.Frame();
    engine.Frame();
    EXPECT_NE(hinge->motor.motorSpeed, 0.0f);
    // The integral gain keeps its default, so the exact zero expected below also relies on that
    // default being 0.
    pid->_axisP = 0.0f;
    pid->_axisD = 0.0f;
    engine.Frame();  // gains copied in Update; the next steps use them
    engine.Frame();
    EXPECT_EQ(hinge->motor.motorSpeed, 0.0f);
}

TEST_F(PidControllerScene, WithoutHingeOrBodyItDoesNothing) {
    SceneObject* loose = Object("Loose", {0, 0});
    auto* pid = loose->AddComponent<PidController>();
    pid->targetRotation = 90.0f;
    Seconds(0.5f);
    // The target is 90 degrees away, so an error of 0 means that no control step was computed.
    EXPECT_EQ(pid->lastError(), 0.0f);
    EXPECT_EQ(loose->transform()->eulerAngles().z, 0.0f);
}

TEST_F(PidControllerScene, TemplatesAuthorTheController) {
    constexpr const char* kFlap = R"({
      "name": "Flap", "position": [1, 0],
      "components": [
        { "type": "Rigidbody2D", "fields": { "gravityScale": 0 } },
        { "type": "BoxCollider2D", "fields": { "size": [2, 0.2] } },
        { "type": "HingeJoint2D", "fields": { "anchor": [-1, 0], "useMotor": true } },
        { "type": "PidController", "fields": { "targetRotation": 45, "_axisP": 4, "_axisI": 0, "_axisD": 0.05 } } ]
    })";
    // Earlier tests may have logged errors, so only those added by parsing and instantiating
    // count.
    const int errors = Log::Count(LogType::Error);
    auto prefab = Prefab::Parse(kFlap, "Test/Flap.json", nullptr);
    ASSERT_NE(prefab, nullptr);
    SceneObject* flap = prefab->Instantiate(engine.scene());
    EXPECT_EQ(Log::Count(LogType::Error), errors);
    auto* pid = flap->GetComponent<PidController>();
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid->_axisP, 4.0f);
    EXPECT_EQ(pid->_axisD, 0.05f);
    Seconds(3);
    EXPECT_NEAR(Mathf::DeltaAngle(flap->transform()->eulerAngles().z, 45.0f), 0.0f, 0.5f);
}

}  // namespace
}  // namespace physics_test
