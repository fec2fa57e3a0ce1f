/*
 * Runs small physics scenes to check two links between toolkit components and the 3D physics. The
 * first drops a ball through a trigger zone onto a floor and records the order in which a relay
 * component calls its handler slots. The second generates a tube mesh and lets a ball land on it,
 * which shows that the collider really uses the generated shape. Both advance time by running
 * engine frames, so nothing is observed until frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "toolkit/BodyEvent.h"
#include "toolkit/LineGenerator.h"

using namespace eng;

namespace {

class BodyEventTest : public ::testing::Test {
protected:
    // The reference is bound from engine, so engine must stay declared before physics: members are
    // constructed in declaration order.
    BodyEventTest() : physics(Physics3D::Of(engine)) { engine.time.fixedDeltaTime = 0.01f; }
    Rigidbody* Ball(Vector3 pos, float radius) {
        SceneObject* o = engine.scene().CreateObject("Ball");
        o->transform()->SetPosition(pos);
        o->AddComponent<SphereCollider>()->radius = radius;
        return o->AddComponent<Rigidbody>();
    }
    void Seconds(float s) {
        // Counts 60 frames to the second and truncates, so 0.05 s is 3 frames.
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame();
    }
    Engine engine;
    Physics3D& physics;
};

TEST_F(BodyEventTest, RelaysTriggersAndContactsInOrder) {
    // A trigger zone above a floor: the ball passes through the zone and lands on the floor.
    SceneObject* zone = engine.scene().CreateObject("Zone");
    zone->transform()->SetPosition({0, 2, 0});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->isTrigger = true;
    // The zone spans y = 1.5 to 2.5 and the floor's top is at y = 0, so a ball of radius 0.25
    // dropped from y = 4 leaves the zone before it touches the floor.
    zoneBox->size = {4, 1, 4};
    SceneObject* floor = engine.scene().CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {10, 1, 10};
    Rigidbody* ball = Ball({0, 4, 0}, 0.25f);

    std::vector<std::string> seen;
    auto* relay = ball->sceneObject()->AddComponent<BodyEvent>();
    auto note = [&](const std::string& what) {
        // Stay events repeat while the overlap lasts, so consecutive duplicates are collapsed and
        // the list depends on the order of events, not on the number of steps.
        if (seen.empty() || seen.back() != what) seen.push_back(what);
    };
    // The handlers capture locals by reference while the relay belongs to the fixture's engine, so
    // frames must not be run after this test body returns.
    relay->onZoneEnter = [&](Collider& c) { note("zone enter " + c.sceneObject()->name()); };
    relay->onZoneStay = [&](Collider&) { note("zone stay"); };
    relay->onZoneExit = [&](Collider&) { note("zone exit"); };
    relay->onContactEnter = [&](const Collision& c) { note("contact enter " + c.gameObject->name()); };
    relay->onContactStay = [&](const Collision&) { note("contact stay"); };
    relay->onContactExit = [&](const Collision&) { note("contact exit"); };
    Seconds(2.0f);
    ball->transform()->SetPosition({0, 6, 0});  // lifted off: the contact ends
    // Long enough for the contact to end, but too short for the ball to fall from y = 6 back into
    // the zone, which would add entries to the list.
    Seconds(0.05f);
    std::vector<std::string> want{"zone enter Zone", "zone stay", "zone exit", "contact enter Floor", "contact stay",
                                  "contact exit"};
    EXPECT_EQ(seen, want);

    // A new handler replaces the old one; an emptied slot ignores its event.
    int replaced = 0;
    relay->onZoneEnter = [&](Collider&) { ++replaced; };
    relay->onContactEnter = nullptr;
    seen.clear();
    Seconds(2.0f);
    // The ball falls through the zone once more, so the new handler counts one entry. The
    // contact-stay slot was left alone and still reports, collapsed to one item.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "contact stay"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "contact enter Floor"), 0);
}

TEST_F(BodyEventTest, TheTubeMeshIsTheMeshCollidersShape) {
    SceneObject* tube = engine.scene().CreateObject("Tube");
    auto* gen = tube->AddComponent<LineGenerator>();
    gen->_useResample = gen->_useSpline = gen->_useResampleSpline = false;
    auto* collider = tube->AddComponent<MeshCollider>();
    // The two points are children of the tube and must exist before Generate is called; they lay
    // out a straight path along x from -3 to 3.
    for (Vector3 p : {Vector3{-3, 0, 0}, Vector3{3, 0, 0}}) {
        SceneObject* c = engine.scene().CreateObject("P", tube);
        c->transform()->SetPosition(p);
    }
    gen->Generate();
    // The collider must refer to the very mesh object the generator built, not to an equal copy.
    EXPECT_EQ(collider->sharedMesh, gen->mesh());
    Rigidbody* ball = Ball({0, 3, 0}, 0.5f);
    Seconds(2.0f);
    // The default section is 2 x 2: the ball rests on its top face at y = 1.
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.03f);
}

}  // namespace
