#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace physics_test {

// Period of a body's x oscillation about `rest` from its upward crossings.
static float MeasurePeriod(Engine& engine, Rigidbody2D* rb, float seconds, float rest) {
    std::vector<double> ups;
    float prev = rb->position().x - rest;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine.Frame();
        float x = rb->position().x - rest;
        if (prev < 0 && x >= 0) ups.push_back(engine.time.fixedTime());
        prev = x;
    }
    if (ups.size() < 2) return 0;
    return static_cast<float>((ups.back() - ups.front()) / static_cast<double>(ups.size() - 1));
}

TEST_F(PhysicsTest, SpringPullsWithThePeriodOfItsFrequency) {
    physics.gravity = {0, 0};
    for (float mass : {1.0f, 4.0f}) {
        for (float frequency : {1.0f, 2.0f}) {
            // Stretched by 1 from its rest length of 2, held at the world origin.
            Rigidbody2D* rb = Ball({3, 0}, 0.1f);
            rb->mass = mass;
            auto* spring = rb->sceneObject()->AddComponent<SpringJoint2D>();
            spring->autoConfigureDistance = false;
            spring->distance = 2;
            spring->frequency = frequency;
            spring->connectedAnchor = {0, 0};  // a world point: nothing is connected
            float period = MeasurePeriod(engine, rb, 4.0f, 2.0f);
            EXPECT_NEAR(period, 1.0f / frequency, 0.05f / frequency) << "mass " << mass << " f " << frequency;
            engine.scene().DestroyImmediate(rb->sceneObject());
        }
    }
}

TEST_F(PhysicsTest, SpringFollowsMassChangesAndConnectedBodies) {
    physics.gravity = {0, 0};
    Rigidbody2D* rb = Ball({3, 0}, 0.1f);
    auto* spring = rb->sceneObject()->AddComponent<SpringJoint2D>();
    spring->autoConfigureDistance = false;
    spring->distance = 2;
    spring->frequency = 1;
    engine.Frame();
    rb->mass = 9;  // the stiffness is re-derived, so the period stays
    EXPECT_NEAR(MeasurePeriod(engine, rb, 4.0f, 2.0f), 1.0f, 0.05f);

    // Connected to a kinematic hand, the spring pulls the body to the hand's anchor.
    SceneObject* hand = Object("Hand", {3, 2});
    hand->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    spring->dampingRatio = 1;
    spring->connectedBody = hand->GetComponent<Rigidbody2D>();
    spring->connectedAnchor = {0, 0};
    spring->distance = 0;
    rb->SetVelocity({0, 0});  // the spring damps along its line only: no orbiting
    Seconds(4);
    EXPECT_NEAR(rb->position().x, 3, 0.05f);
    EXPECT_NEAR(rb->position().y, 2, 0.05f);
}

TEST_F(PhysicsTest, FrequencyZeroIsARigidRod) {
    Rigidbody2D* rb = Ball({1, 0}, 0.1f);
    auto* rod = rb->sceneObject()->AddComponent<SpringJoint2D>();
    rod->frequency = 0;  // distance taken from the anchors: 1
    Seconds(2);
    EXPECT_NEAR(rb->position().Magnitude(), 1.0f, 0.01f);
    EXPECT_NEAR(rod->distance, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, HingeMotorReachesItsSpeed) {
    physics.gravity = {0, 0};
    Rigidbody2D* wheel = Ball({0, 0}, 0.5f, "Wheel");
    auto* hinge = wheel->sceneObject()->AddComponent<HingeJoint2D>();
    hinge->useMotor = true;
    hinge->motor = {90.0f, 1000.0f};
    Seconds(1);
    EXPECT_NEAR(hinge->jointSpeed(), 90.0f, 0.5f);
    EXPECT_NEAR(wheel->angularVelocity(), 90.0f, 0.5f);
    EXPECT_NEAR(wheel->position().Magnitude(), 0.0f, 1e-3f);
    // The transform turns with it (counter-clockwise: x axis towards y).
    EXPECT_GT((wheel->transform()->rotation() * Vector3::right()).y, 0.5f);

    hinge->useLimits = true;
    hinge->limits = {0, 120};
    Seconds(3);
    EXPECT_NEAR(hinge->jointAngle(), 120.0f, 2.0f);
}

TEST_F(PhysicsTest, SliderMotorReachesItsSpeedAlongItsAngle) {
    physics.gravity = {0, 0};
    Rigidbody2D* jaw = Ball({0, 0}, 0.2f, "Jaw");
    auto* slider = jaw->sceneObject()->AddComponent<SliderJoint2D>();
    slider->angle = 90;
    slider->useMotor = true;
    slider->motor = {-10.0f, 3.4028235e38f};  // the largest finite force
    Seconds(0.25f);
    EXPECT_NEAR(slider->jointSpeed(), -10.0f, 0.05f);
    EXPECT_NEAR(jaw->velocity().y, -10.0f, 0.05f);
    EXPECT_NEAR(jaw->position().x, 0.0f, 1e-3f);
    slider->motor = {0, 0};
    slider->useLimits = true;
    slider->limits = {-1, 1};
    jaw->SetVelocity({0, -20});
    Seconds(1);
    EXPECT_NEAR(slider->jointTranslation(), -1.0f, 0.05f);
}

// Counts breaks and the force its relay would pass on.
class BreakLog : public Component {
public:
    int breaks = 0;
    float force = 0;
    void OnJointBreak2D(Joint2D& j) override {
        ++breaks;
        force = j.breakForce;
    }
};

TEST_F(PhysicsTest, OverloadedJointBreaksOnceAndGoes) {
    Rigidbody2D* weight = Ball({0, -1}, 0.2f, "Weight");
    weight->mass = 5;
    auto* rope = weight->sceneObject()->AddComponent<SpringJoint2D>();
    rope->frequency = 0;
    rope->breakForce = 30;  // the weight pulls with 49 N
    auto* log = weight->sceneObject()->AddComponent<BreakLog>();
    Seconds(0.5f);
    EXPECT_EQ(log->breaks, 1);
    EXPECT_EQ(log->force, 30.0f);
    EXPECT_EQ(weight->sceneObject()->GetComponent<SpringJoint2D>(), nullptr);
    EXPECT_LT(weight->position().y, -1.5f);
}

TEST_F(PhysicsTest, JointWithoutABodyWaitsAndSaysWhy) {
    SceneObject* o = Object("Loose", {0, 0});
    o->AddComponent<HingeJoint2D>();
    int errors = Log::Count(LogType::Error);
    Seconds(0.1f);
    EXPECT_EQ(Log::Count(LogType::Error), errors + 1);  // reported once, not every step
    o->AddComponent<CircleCollider2D>();
    auto* rb = o->AddComponent<Rigidbody2D>();
    Seconds(0.5f);
    EXPECT_NE(o->GetComponent<HingeJoint2D>()->box2dJoint(), nullptr);
    EXPECT_NEAR(rb->position().y, 0.0f, 1e-3f);  // held by the hinge
}

}  // namespace physics_test
