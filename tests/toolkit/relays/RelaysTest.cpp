/*
 * Checks that relay components pass 2D contacts, trigger entries and joint breaks on to assignable
 * handler slots, and that an empty slot is harmless. The fixture drops a ball onto a floor; tests
 * fill slots first, then run frames so that physics raises the events. Handlers capture test
 * locals by reference, so no frame may run once those locals are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "toolkit/Body2DEvent.h"
#include "toolkit/JointEvent.h"

using namespace eng;

namespace {

// A ball above a floor and, lower down, a trigger zone the floor does not cover.
class RelayTest : public ::testing::Test {
protected:
    RelayTest() {
        engine.time.fixedDeltaTime = 0.01f;
        Physics2D::Of(engine);
        SceneObject* floor = engine.scene().CreateObject("Floor");
        // The floor's top is at y = 0.1, so the ball of radius 0.25 touches when its centre has
        // fallen from 1 to 0.35. That takes well under half a second, which leaves time in a
        // one-second run for many stay events.
        floor->AddComponent<BoxCollider2D>()->size = {4, 0.2f};
        ball = engine.scene().CreateObject("Ball");
        ball->transform()->SetPosition({0, 1, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->radius = 0.25f;
        relay = ball->AddComponent<Body2DEvent>();
    }
    void Seconds(float s) {
        // Counts 60 frames to the second and drops the fraction: 0.5 gives 30 frames, while 0.01
        // gives none.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine;
    SceneObject* ball;
    Body2DEvent* relay;
};

TEST_F(RelayTest, SlotsHandOnContactsToWhoeverFilledThem) {
    int enters = 0, stays = 0;
    std::string other;
    relay->onContactEnter2D = [&](const Collision2D& c) {
        ++enters;
        other = c.gameObject()->name();
    };
    relay->onContactStay2D = [&](const Collision2D&) { ++stays; };
    Seconds(1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(other, "Floor");
    EXPECT_GT(stays, 10);
}

TEST_F(RelayTest, EmptySlotsIgnoreAndAssigningReplaces) {
    int first = 0, second = 0;
    relay->onContactStay2D = [&](const Collision2D&) { ++first; };
    // Replaces the handler above instead of adding to it, so the first counter has to stay at
    // zero.
    relay->onContactStay2D = [&](const Collision2D&) { ++second; };
    Seconds(1);  // the enter slot is empty: nothing happens on the first touch
    EXPECT_EQ(first, 0);
    EXPECT_GT(second, 0);
}

TEST_F(RelayTest, ZoneEnterGetsTheEnteringCollider) {
    // As a trigger the floor no longer holds the ball, which falls through once and does not come
    // back; hence exactly one call.
    engine.scene().Find("Floor")->GetComponent<BoxCollider2D>()->isTrigger = true;
    Collider2D* entered = nullptr;
    int calls = 0;
    SceneObject* zone = engine.scene().Find("Floor");
    // This relay sits on the zone, so the collider it receives is the other party, the ball's.
    zone->AddComponent<Body2DEvent>()->onZoneEnter2D = [&](Collider2D& c) {
        entered = &c;
        ++calls;
    };
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(entered, ball->GetComponent<CircleCollider2D>());
}

// The handler gets the force that broke the joint, as the physics measured it, not the threshold.
TEST_F(RelayTest, JointEventPassesTheForceThatBrokeTheJoint) {
    SceneObject* weight = engine.scene().CreateObject("Weight");
    // Ten units aside, clear of the floor, which ends at x = 2, and of the ball. The anchor lies
    // one unit straight above, so the weight hangs without swinging.
    weight->transform()->SetPosition({10, 0, 0});
    weight->AddComponent<Rigidbody2D>()->mass = 5;
    weight->AddComponent<CircleCollider2D>();
    auto* joint = weight->AddComponent<SpringJoint2D>();
    joint->frequency = 0;
    joint->connectedAnchor = {10, 1};
    joint->breakForce = 20;
    auto* relayJ = weight->AddComponent<JointEvent>();
    std::vector<float> forces, measured;
    relayJ->onJointBreak = [&](float f) {
        forces.push_back(f);
        // The reaction force has to be read inside the handler: a broken joint is removed from its
        // object, so the pointer must not be used after the run.
        measured.push_back(joint->reactionForce().Magnitude());
    };
    Seconds(0.5f);
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(forces[0], measured[0]);
    // A rigid link holding 5 kg still breaks at about its weight, well above the threshold.
    EXPECT_GT(forces[0], 40.0f);
}

// Uses a bare engine instead of the fixture, since a weight at the origin would sit inside the
// fixture's floor.
TEST(JointEventSlot, EmptySlotIgnoresTheBreak) {
    Engine engine;
    engine.time.fixedDeltaTime = 0.01f;
    Physics2D::Of(engine);
    SceneObject* weight = engine.scene().CreateObject("Weight");
    weight->AddComponent<Rigidbody2D>()->mass = 5;
    weight->AddComponent<CircleCollider2D>();
    auto* joint = weight->AddComponent<SpringJoint2D>();
    joint->frequency = 0;
    joint->connectedAnchor = {0, 1};
    joint->breakForce = 20;
    weight->AddComponent<JointEvent>();
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_EQ(weight->GetComponent<SpringJoint2D>(), nullptr);  // broke, and nobody was told
}

}  // namespace
