/*
 * Checks that 2D bodies and colliders mirror the scene: transforms, scales and fields written in
 * code must show up in overlap queries, positions, velocities and shape counts. The fixture tests
 * build objects with its helpers, change something, usually step with engine.Frame() or Seconds(),
 * and compare the outcome with a value worked out by hand. Tests of faulty input connect to the
 * log before they step and count the error lines that stepping produces. RunPile makes an engine
 * of its own, so the two runs compared at the end share no world.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace physics_test {

TEST_F(PhysicsTest, CollidersFollowTheirObjectsScale) {
    SceneObject* candy = Object("Candy", {0, 0});
    candy->transform()->SetLocalScale({2, 2, 1});
    auto* circle = candy->AddComponent<CircleCollider2D>();  // radius 0.5
    // The radius in the world is 0.5 * 2 = 1, and the two points bracket that edge by 0.05. No
    // frame runs between the scaling and the query, so the query itself has to see the new scale.
    EXPECT_TRUE(circle->OverlapPoint({0.95f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({1.05f, 0}));

    candy->transform()->SetLocalScale({0.5f, 0.3f, 1});  // radius follows the larger axis
    // 0.5 * max(0.5, 0.3) = 0.25. Following the smaller axis would give 0.15 and leave 0.24
    // outside.
    EXPECT_TRUE(circle->OverlapPoint({0.24f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({0.26f, 0}));

    // A box under a scaled, rotated parent with a body: scale, rotation and offset all apply.
    SceneObject* parent = Object("Parent", {5, 0});
    parent->transform()->SetLocalScale({2, 1, 1});
    parent->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    // Object() places it with SetPosition, so (5, 1) is a world point and is not stretched by the
    // parent's scale.
    SceneObject* child = Object("Child", {5, 1}, parent);
    child->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* box = child->AddComponent<BoxCollider2D>();
    box->size = {1, 0.5f};
    // Child box in world: centred at (5, 1), 1 wide along world y, 0.5 * 2 = 1 along world x.
    EXPECT_TRUE(box->OverlapPoint({5.45f, 1.45f}));
    // The half width along world x is 0.5, so the edge is at 5.5. Without the parent's scale it
    // would be at 5.25, and the point at 5.45 above would already be outside.
    EXPECT_FALSE(box->OverlapPoint({5.55f, 1.0f}));
    EXPECT_FALSE(box->OverlapPoint({5.0f, 1.55f}));
    // The child has no body of its own, so its collider must belong to the one on the parent.
    EXPECT_EQ(box->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, ShapesFollowEveryChangeOfWhatTheyAreBuiltFrom) {
    // A circle on a child of a kinematic body under a root; each input of its shape changes in turn
    // after the world has stepped with the last one.
    SceneObject* root = Object("Root", {0, 0});
    SceneObject* body = Object("Body", {0, 0}, root);
    body->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    SceneObject* child = Object("Child", {1, 0}, body);
    auto* circle = child->AddComponent<CircleCollider2D>();  // radius 0.5
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector2 inside, outside;
    };
    // The changes add up, so the order of the cases matters. The circle's centre goes (1, 0), then
    // (2, 0) when the child moves, then (4, 0) with radius 0.25 * 2 = 0.5 when the root is scaled.
    // The offset (0, 1) doubles to (0, 2) and gives (4, 2); turning the child by 90 degrees swings
    // it to (-2, 0), which gives (2, 0). From "child moved" on, the outside point mostly lies
    // where a stale shape would still be found.
    const std::vector<Case> cases = {
        {"nothing", [] {}, {1.45f, 0}, {1.55f, 0}},
        {"radius", [&] { circle->radius = 0.25f; }, {1.2f, 0}, {1.3f, 0}},
        {"child moved", [&] { child->transform()->SetLocalPosition({2, 0, 0}); }, {2.2f, 0}, {1.2f, 0}},
        {"root scaled", [&] { root->transform()->SetLocalScale({2, 2, 1}); }, {4.45f, 0}, {4.55f, 0}},
        {"offset", [&] { circle->offset = {0, 1}; }, {4, 2.4f}, {4, 0.2f}},
        {"child turned", [&] { child->transform()->SetLocalEulerAngles({0, 0, 90}); }, {2, 0}, {4, 2}},
    };
    for (const Case& c : cases) {
        c.apply();
        // Stepping here makes the world use the shape in its present form, so the next case has to
        // replace a shape that was already in use.
        engine.Frame();
        EXPECT_TRUE(circle->OverlapPoint(c.inside)) << c.change;
        EXPECT_FALSE(circle->OverlapPoint(c.outside)) << c.change;
    }
}

TEST_F(PhysicsTest, RescalingATouchingBodyKeepsItsContactContinuous) {
    Ground({0, 0}, {4, 0.2f});
    // The ground's top is at 0.1, so a ball of radius 0.5 at y = 0.6 starts out just touching it.
    Rigidbody2D* ball = Ball({0, 0.6f}, 0.5f);
    auto* log = ball->sceneObject()->AddComponent<EventLog>();
    Seconds(0.5f);
    for (int i = 0; i < 5; ++i) {  // the fixture is rebuilt each time; the touch goes on
        Vector3 s = ball->transform()->localScale();
        ball->transform()->SetLocalScale(s * 1.1f);
        Seconds(0.2f);
    }
    // Folded() merges repeats, so a lost touch would show up as "Exit" or as a second "Enter".
    EXPECT_EQ(log->Folded(), "Enter Stay");
    // Five rescalings give 1.1^5 = 1.61, so the radius ends near 0.805 and the centre rests near y
    // = 0.905.
    EXPECT_NEAR(ball->position().y, 0.1f + 0.5f * std::pow(1.1f, 5.0f), 0.02f);
}

TEST_F(PhysicsTest, MovingATransformByHandMovesItsBody) {
    physics.gravity = {0, 0};
    SceneObject* player = Object("Player", {0, 0});
    SceneObject* hand = Object("Hand", {1, 0}, player);
    auto* rb = hand->AddComponent<Rigidbody2D>();
    hand->AddComponent<CircleCollider2D>()->radius = 0.1f;
    engine.Frame();
    player->transform()->SetPosition({10, 5, 0});  // the parent moves; the child body follows
    engine.Frame();
    // The hand keeps its local offset of (1, 0), so the parent at (10, 5) puts it at (11, 5).
    EXPECT_NEAR(rb->position().x, 11, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 1e-4f);
    hand->transform()->SetPosition({-3, -3, 2});
    hand->transform()->SetEulerAngles({0, 0, 30});
    engine.Frame();
    EXPECT_NEAR(rb->position().x, -3, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_NEAR(hand->transform()->position().z, 2, 1e-5f);  // depth is left alone
}

TEST_F(PhysicsTest, BodySettingsReachTheWorld) {
    // The four balls stand far enough apart not to meet: Pushed travels from x = 4 to about 6 at y
    // = 5, while Spun waits at y = -5.
    Rigidbody2D* floating = Ball({0, 0}, 0.2f, "Floating");
    floating->gravityScale = 0;
    Rigidbody2D* still = Ball({2, 0}, 0.2f, "Still");
    still->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* pushed = Ball({4, 5}, 0.2f, "Pushed");
    pushed->gravityScale = 0;
    pushed->mass = 2;
    // An impulse of 4 on a mass of 2 gives a speed of 2, which must still be there after a second.
    pushed->AddForce({4, 0}, ForceMode2D::Impulse);
    Rigidbody2D* spun = Ball({6, -5}, 0.2f, "Spun");
    spun->gravityScale = 0;
    spun->freezeRotation = true;
    spun->AddTorque(10, ForceMode2D::Impulse);
    Seconds(1);
    EXPECT_EQ(floating->position(), Vector2(0, 0));
    EXPECT_EQ(still->position(), Vector2(2, 0));
    EXPECT_NEAR(pushed->velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(pushed->GetMass(), 2.0f, 1e-5f);
    EXPECT_EQ(spun->angularVelocity(), 0.0f);
    EXPECT_FALSE(floating->IsAwake());  // resting bodies fall asleep
}

TEST_F(PhysicsTest, PhysicsStepFollowsFixedDeltaTime) {
    Rigidbody2D* ball = Ball({0, 0}, 0.1f);
    engine.time.fixedDeltaTime = 0.005f;
    engine.Frame();
    // Seconds() counts 60 frames to a second, so a frame lasts about 0.0167 s and holds three
    // whole steps of 0.005 s.
    EXPECT_EQ(engine.lastFixedSteps(), 3);
    Seconds(1.0f);
    // The time comes from fixedTime() because the steps do not divide evenly into frames. The
    // tolerance leaves room for stepping error: updating velocity before position falls about g *
    // t * h / 2 = 0.025 further than the exact parabola.
    EXPECT_NEAR(ball->position().y, -0.5f * 9.81f * std::pow(static_cast<float>(engine.time.fixedTime()), 2.0f), 0.05f);
}

TEST_F(PhysicsTest, BodiesBuiltFromTemplatesUseTheirFieldsFromTheStart) {
    // The object stays under construction while its fields are filled in, and the body must not
    // exist before FinishConstruction. The velocity set in between therefore has to be kept until
    // there is a body to receive it.
    SceneObject* o = engine.scene().CreateObjectUnderConstruction("Clone", nullptr);
    o->transform()->SetPosition({0, 3, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({1, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    EXPECT_EQ(rb->box2dBody(), nullptr);
    engine.scene().FinishConstruction(o);
    ASSERT_NE(rb->box2dBody(), nullptr);
    Seconds(1);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-3f);
    // A kinematic body ignores gravity, so the height stays at 3 while x advances by 1 * 1 s.
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);
    EXPECT_EQ(box->shapeCount(), 1u);
}

TEST_F(PhysicsTest, DegenerateShapesAreReportedAndLeftOut) {
    auto* zero = Object("Level/Zero", {0, 0})->AddComponent<CircleCollider2D>();
    zero->radius = 0;
    auto* line = Object("Line", {0, 0})->AddComponent<PolygonCollider2D>();
    // All three points lie on the line y = x, so the outline encloses no area.
    line->points = {{0, 0}, {1, 1}, {2, 2}};
    auto* two = Object("Two", {0, 0})->AddComponent<PolygonCollider2D>();
    two->points = {{0, 0}, {1, 0}};
    auto* flat = Object("Flat", {0, 0})->AddComponent<BoxCollider2D>();
    flat->size = {1, 0};
    auto* dot = Object("Dot", {0, 0})->AddComponent<EdgeCollider2D>();
    dot->points = {{1, 1}};
    auto* nan = Object("NaN", {0, 0})->AddComponent<CircleCollider2D>();
    nan->radius = std::nanf("");
    std::vector<std::string> lines;
    auto sub = Log::messageReceived().Connect([&](const LogMessage& m) {
        if (m.type == LogType::Error) lines.push_back(m.condition);
    });
    // Half a second is about 50 steps, so reporting on each step would give some 300 lines for the
    // six colliders instead of 6.
    Seconds(0.5f);
    ASSERT_EQ(lines.size(), 6u);  // once each, not every step
    // The first line belongs to the collider created first, and it names both the component type
    // and the object.
    EXPECT_NE(lines[0].find("CircleCollider2D on Level/Zero"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("radius"), std::string::npos);
    for (Collider2D* c : std::vector<Collider2D*>{zero, line, two, flat, dot, nan}) EXPECT_EQ(c->shapeCount(), 0u);

    zero->radius = 0.5f;  // fixed at run time: built then
    engine.Frame();
    EXPECT_EQ(zero->shapeCount(), 1u);
}

TEST_F(PhysicsTest, ConcaveAndLargeOutlinesAreCutIntoConvexParts) {
    auto* u = Object("U", {0, 0})->AddComponent<PolygonCollider2D>();
    // A block 3 by 3 with a notch from x = 1 to 2 above y = 1. No single convex shape can cover it
    // without filling the notch.
    u->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    auto* round = Object("Round", {10, 0})->AddComponent<PolygonCollider2D>();
    round->points.clear();
    // Twelve corners on a unit circle, 30 degrees apart. The outline is convex, but Box2D polygons
    // take at most 8 corners by default, so it still has to be cut.
    for (int i = 0; i < 12; ++i)
        round->points.push_back({std::cos(i * 0.5235988f), std::sin(i * 0.5235988f)});
    engine.Frame();
    EXPECT_GT(u->shapeCount(), 1u);
    EXPECT_TRUE(u->OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(u->OverlapPoint({1.5f, 2.0f}));  // inside the notch
    EXPECT_GT(round->shapeCount(), 1u);
    EXPECT_TRUE(round->OverlapPoint({10.9f, 0}));

    auto* capsule = Object("Capsule", {20, 0})->AddComponent<CapsuleCollider2D>();
    capsule->size = {1, 3};
    // The ends are half circles of radius 0.5 centred at y = 1 and y = -1. (20, 1.45) is 0.45 from
    // the upper centre, while (20.45, 1.45) is about 0.64 away and so outside, though a plain 1 by
    // 3 box would contain it.
    EXPECT_TRUE(capsule->OverlapPoint({20, 1.45f}));
    EXPECT_FALSE(capsule->OverlapPoint({20.45f, 1.45f}));  // outside the rounded end
    EXPECT_TRUE(capsule->OverlapPoint({20.45f, 0}));
    EXPECT_EQ(capsule->shapeCount(), 3u);
}

// A pile of boxes and balls on an edge floor, run for two seconds.
static std::vector<Vector2> RunPile() {
    Engine engine;
    engine.time.fixedDeltaTime = 0.01f;
    // Called for its effect on the engine; the returned world is not needed here.
    Physics2D::Of(engine);
    auto* floor = engine.scene().CreateObject("Floor")->AddComponent<EdgeCollider2D>();
    floor->points = {{-5, 0}, {5, 0}};
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = engine.scene().CreateObject("B" + std::to_string(i));
        // Five columns 0.45 apart and four rows 0.6 apart. For i = 7 that is column 2, row 1, at
        // (-0.1, 1.1).
        o->transform()->SetPosition({(i % 5) * 0.45f - 1.0f, 0.5f + (i / 5) * 0.6f, 0});
        o->transform()->SetEulerAngles({0, 0, i * 7.0f});
        bodies.push_back(o->AddComponent<Rigidbody2D>());
        if (i % 2) o->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        else o->AddComponent<CircleCollider2D>()->radius = 0.2f;
    }
    for (int f = 0; f < 120; ++f) engine.Frame();
    std::vector<Vector2> out;
    // Collected in creation order, so an index means the same object in both runs.
    for (auto* b : bodies) out.push_back(b->position());
    return out;
}

TEST(Physics2DDeterminism, IdenticalRunsGiveIdenticalPositions) {
    auto a = RunPile();
    auto b = RunPile();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared without a tolerance on purpose: the same set-up must give the same floats, so a
        // result that depended on memory addresses or leftover state could fail here.
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
    }
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, BadBodyValuesAreReportedOnceAndReplaced) {
    // The top is at -0.9, so a ball of radius 0.2 comes to rest at y = -0.7.
    Ground({0, -1}, {4, 0.2f});
    Rigidbody2D* rb = Ball({0, 0}, 0.2f, "Level/Bad");
    rb->drag = -1;
    rb->mass = 0;
    auto* circle = rb->GetComponent<CircleCollider2D>();
    circle->friction = std::nanf("");
    circle->bounciness = -2;
    std::vector<std::string> lines;
    // Connected after the bad values are written, so the lines counted below come from stepping
    // and not from the assignments.
    auto sub = Log::messageReceived().Connect([&](const LogMessage& m) {
        if (m.type == LogType::Error) lines.push_back(m.condition);
    });
    Seconds(0.5f);
    // Four bad values give three lines, because friction and bounciness share one. The checks
    // below also fix the order: drag, then the collider's surface values, then mass.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("drag on Level/Bad"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("friction must be"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("bounciness must be"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("mass on Level/Bad"), std::string::npos) << lines[2];
    // Still simulated with the replacement values: it lands on the ground, no NaN.
    EXPECT_NEAR(rb->position().y, -0.7f, 0.02f);
}

}  // namespace physics_test
