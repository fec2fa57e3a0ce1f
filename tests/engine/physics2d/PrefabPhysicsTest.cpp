/*
 * Checks that bodies, colliders and joints described in a JSON template act like ones added in
 * code. The template is parsed once and cloned twice into the same scene, and the world is stepped
 * after each cloning. The checks cover field values, references between objects and the resulting
 * motion.
 */
#include "PhysicsFixture.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace physics_test {

// A motor-driven wheel on a hinge and a hand whose spring holds a ball, authored as a template.
constexpr const char* kRig = R"({
  "name": "Rig",
  "children": [
    { "name": "Wheel", "position": [0, 0],
      "components": [
        { "type": "Rigidbody2D", "fields": { "gravityScale": 0, "angularDrag": 0 } },
        { "type": "CircleCollider2D", "fields": { "radius": 0.5, "friction": 0.9 } },
        { "type": "HingeJoint2D",
          "fields": { "useMotor": true, "motor": { "motorSpeed": -180, "maxMotorTorque": 500 } } } ] },
    { "name": "Hand", "position": [5, 0],
      "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic" } },
        { "type": "SpringJoint2D",
          "fields": { "connectedBody": "Ball", "autoConfigureDistance": false, "distance": 0,
                      "frequency": 3, "dampingRatio": 1, "breakForce": 1e9 } } ] },
    { "name": "Ball", "position": [5, -1], "layer": 10,
      "components": [
        { "type": "Rigidbody2D", "fields": { "mass": 2, "gravityScale": 0, "sleepMode": "NeverSleep" } },
        { "type": "CapsuleCollider2D", "fields": { "size": [0.4, 0.8], "direction": "Vertical", "bounciness": 0.5 } } ] }
  ]
})";

TEST_F(PhysicsTest, TemplatesAuthorBodiesCollidersAndJoints) {
    int errors = Log::Count(LogType::Error);
    auto prefab = Prefab::Parse(kRig, "Test/Rig.json", nullptr);
    ASSERT_NE(prefab, nullptr);
    // Compared with the count taken before parsing, so errors logged earlier do not matter.
    EXPECT_EQ(Log::Count(LogType::Error), errors);
    SceneObject* rig = prefab->Instantiate(engine.scene());
    auto* hinge = rig->Find("Wheel")->GetComponent<HingeJoint2D>();
    auto* spring = rig->Find("Hand")->GetComponent<SpringJoint2D>();
    auto* ball = rig->Find("Ball")->GetComponent<Rigidbody2D>();
    EXPECT_EQ(hinge->motor.motorSpeed, -180.0f);
    // The template names the body as "Ball"; in the clone that name must have become the clone's
    // own Rigidbody2D.
    EXPECT_EQ(spring->connectedBody.get(), ball);
    Seconds(2);
    EXPECT_NEAR(hinge->jointSpeed(), -180.0f, 1.0f);
    // The ball starts at y = -1 and the spring's rest distance is 0, so it ends at the hand's
    // height.
    EXPECT_NEAR(ball->position().y, 0.0f, 0.02f);  // pulled up to the hand
    EXPECT_NEAR(ball->GetMass(), 2.0f, 1e-5f);

    // A second clone is a separate world of its own bodies.
    SceneObject* second = prefab->Instantiate(engine.scene());
    second->transform()->SetPosition({0, 10, 0});
    Seconds(0.5f);
    // Moving the root puts this hand at y = 10 and its ball at 9, and the spring closes the gap.
    // It would not get there if the spring held the first clone's ball.
    EXPECT_NEAR(second->Find("Ball")->GetComponent<Rigidbody2D>()->position().y, 10.0f, 0.1f);
}

}  // namespace physics_test
