/*
 * Runs small 3D scenes through the engine and checks where bodies come to rest, which callbacks
 * arrive and what rays and joints do. A typical test builds objects with the fixture, lets frames
 * pass and compares the outcome with a value that follows from the geometry. Some tests then
 * change a component in place and run on, which checks that the physics world picks up the new
 * value. Tolerances leave room for the solver, so positions and angles are compared within small
 * margins.
 */
#include <cmath>

#include "Physics3DFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace physics3d_test {

TEST_F(Physics3DTest, BallFallsOntoTheFloorAndReportsTheContact) {
    Ground();
    Rigidbody* ball = Ball({0, 1.5f, 0});
    auto* log = ball->sceneObject()->AddComponent<EventLog3D>();
    Seconds(3.0f);
    // The floor's top is at 0 and the radius is 0.5, so the resting centre is at 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(ball->velocity().Magnitude(), 0.0f, 0.05f);
    // An Exit here would mean that the contact flickers while the ball settles or rests.
    EXPECT_EQ(log->Folded(), "Enter Stay");
    ASSERT_FALSE(log->enters.empty());
    const Collision& c = log->enters[0];
    EXPECT_EQ(c.gameObject->name(), "Ground");
    ASSERT_FALSE(c.contacts.empty());
    // The normal points from the ground towards the ball; the ball hit it moving down.
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 0.01f);
    // Positive although the ball moves down: the velocity is that of the ground as seen from the
    // ball.
    EXPECT_GT(c.relativeVelocity.y, 4.0f);  // fell 1 m: about 4.4 m/s

    ball->transform()->SetPosition({0, 5, 0});  // moved by hand: the contact ends
    Seconds(0.1f);
    EXPECT_EQ(log->Folded(), "Enter Stay Exit");
    // In 0.1 s of free fall the ball drops only about 0.05 m from y = 5. A lower value would mean
    // that the move by hand was overwritten.
    EXPECT_GT(ball->transform()->position().y, 4.5f);
}

TEST_F(Physics3DTest, TriggersReportEnterStayExitInOrderOnBothSides) {
    SceneObject* zone = Object("Zone", {0, 0, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    // The zone reaches from y = -0.5 to 0.5. The ball with radius 0.25 touches it while its centre
    // is between 0.75 and -0.75, long enough for several steps and so for a Stay.
    box->size = {4, 1, 4};
    box->isTrigger = true;
    auto* zoneLog = zone->AddComponent<EventLog3D>();
    Rigidbody* ball = Ball({0, 3, 0}, 0.25f);
    auto* ballLog = ball->sceneObject()->AddComponent<EventLog3D>();
    Seconds(2.0f);  // falls through
    EXPECT_EQ(zoneLog->Folded(), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(ballLog->Folded(), "TriggerEnter TriggerStay TriggerExit");
    // A solid box would have stopped the ball at y = 0.75. Free fall for 2 s covers almost 20 m.
    EXPECT_LT(ball->transform()->position().y, -3.0f);
}

TEST_F(Physics3DTest, RaysHitTheNearFaceAndHonourLayerMasks) {
    auto* box = Ground({0, 0, 0}, {2, 2, 2});
    // A layer of its own, so that the mask below can take out this box alone.
    box->sceneObject()->layer = 8;
    SceneObject* capsuleObj = Object("Capsule", {0, 0, 5});
    auto* capsule = capsuleObj->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // along x: 3 long, radius 0.5
    capsule->height = 3;

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // From y = 5 down to the top face at y = 1. The length of 3.5 used below ends at y = 1.5, just
    // above that face.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 3.5f));      // too short
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, ~(1 << 8)));  // layer masked out
    // A zero direction is a miss here, unlike in the 2D RaycastAll, where it asks for the
    // colliders at that point.
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, 0, 0}, hit));              // no direction

    // The capsule reaches 1.5 along x: a ray from the side hits its round end.
    ASSERT_TRUE(physics.Raycast({5, 0, 5}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.get(), capsule);
    EXPECT_NEAR(hit.point.x, 1.5f, 5e-3f);  // Bullet casts round shapes to a few millimetres

    // A ray along z through both: nearest first.
    auto all = physics.RaycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.get(), box);
    EXPECT_NEAR(all[0].distance, 4.0f, 1e-3f);
    EXPECT_EQ(all[1].collider.get(), capsule);
    // The capsule's axis is at z = 5 and its radius is 0.5, so the ray from z = -5 meets it at
    // 4.5, after 9.5. The box face at z = -1 comes first, after 4.
    EXPECT_NEAR(all[1].distance, 9.5f, 5e-3f);
}

TEST_F(Physics3DTest, CollidersFollowScaleAndRebuildWhenItChanges) {
    Ground();
    Rigidbody* ball = Ball({0, 2, 0});
    // The radius of 0.5 doubles to 1, and so does the resting height. The later scale of 0.5 gives
    // 0.25, which the ball reaches only if its shape is rebuilt while it lies on the floor.
    ball->transform()->SetLocalScale({2, 2, 2});
    Seconds(2.0f);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
    ball->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    Seconds(1.5f);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.03f);

    // A collider on a child of the body is a shape of that body, offset as the child is.
    SceneObject* boxBody = Object("Boxed", {3, 3, 0});
    boxBody->AddComponent<Rigidbody>();
    SceneObject* foot = Object("Foot", {3, 2, 0}, boxBody);
    foot->AddComponent<BoxCollider>()->size = {1, 1, 1};
    Seconds(2.0f);
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), boxBody->GetComponent<Rigidbody>());
    // The foot is a cube of side 1, so its centre rests at 0.5. The body started 1 above the foot
    // and must keep that offset, which gives 1.5.
    EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(boxBody->transform()->position().y, 1.5f, 0.03f);
}

TEST_F(Physics3DTest, BadValuesAreReportedWithTheirPathAndLeftOut) {
    // Gives the broken colliders a parent, so that the expected messages contain a path such as
    // "Level/NaN" and not just a name.
    SceneObject* level = Object("Level", {0, 0, 0});
    auto* nanSphere = Object("NaN", {0, 0, 0}, level)->AddComponent<SphereCollider>();
    nanSphere->radius = std::nanf("");
    auto* flat = Object("Flat", {0, 0, 0}, level)->AddComponent<BoxCollider>();
    flat->size = {1, 0, 1};
    auto* negative = Object("Negative", {0, 0, 0}, level)->AddComponent<CapsuleCollider>();
    negative->radius = -1;
    auto* axis = Object("Axis", {0, 0, 0}, level)->AddComponent<CapsuleCollider>();
    axis->direction = 3;
    auto* emptyMesh = Object("EmptyMesh", {0, 0, 0}, level)->AddComponent<MeshCollider>();
    emptyMesh->sharedMesh = std::make_shared<Mesh>("Nothing");
    Rigidbody* weightless = Ball({0, 0, 0}, 0.5f, "Weightless");
    weightless->mass = 0;
    Rigidbody* self = Ball({5, 0, 0}, 0.5f, "Self");
    auto* selfJoint = self->sceneObject()->AddComponent<ConfigurableJoint>();
    // A joint needs a second body or the world at its other end. Here both ends are the same body.
    selfJoint->connectedBody = Ref<Rigidbody>(self);
    Rigidbody* skew = Ball({8, 0, 0}, 0.5f, "Skew");
    auto* skewJoint = skew->sceneObject()->AddComponent<ConfigurableJoint>();
    skewJoint->axis = {1, 0, 0};
    // Twice the main axis, so the two span no plane and no joint frame can be derived from them.
    skewJoint->secondaryAxis = {2, 0, 0};

    std::vector<std::string> lines;
    // Connected after the bad values are set and before the first frame, so what is counted here
    // is reported while the engine runs.
    auto sub = Log::messageReceived().Connect([&](const LogMessage& m) {
        if (m.type == LogType::Error) lines.push_back(m.condition);
    });
    Seconds(0.5f);
    // Five colliders, one mass and two joints make eight. Repeating an error in each step would
    // give a far larger number.
    ASSERT_EQ(lines.size(), 8u);  // once each, not every step
    // True if one single line contains both texts. This ties the reason to the object and does not
    // depend on the order of the messages.
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("\"Level/NaN\"", "radius"));
    EXPECT_TRUE(has("\"Level/Flat\"", "size"));
    EXPECT_TRUE(has("\"Level/Negative\"", "radius"));
    EXPECT_TRUE(has("\"Level/Axis\"", "direction"));
    EXPECT_TRUE(has("\"Level/EmptyMesh\"", "no triangle"));
    EXPECT_TRUE(has("\"Weightless\"", "mass"));
    EXPECT_TRUE(has("\"Self\"", "own body"));
    EXPECT_TRUE(has("\"Skew\"", "parallel"));
    for (Collider* c : std::vector<Collider*>{nanSphere, flat, negative, axis, emptyMesh}) EXPECT_FALSE(c->inWorld());
    EXPECT_EQ(weightless->GetMass(), 0.0f);
    EXPECT_FALSE(selfJoint->inWorld());
    EXPECT_FALSE(skewJoint->inWorld());
    // The body without mass has not fallen: it is left out of the simulation, while the other
    // objects go on.
    EXPECT_EQ(weightless->transform()->position(), Vector3(0, 0, 0));

    nanSphere->radius = 1;  // mended at run time: built then
    weightless->mass = 2;
    // One frame is enough for both values to be read again.
    engine.Frame();
    EXPECT_TRUE(nanSphere->inWorld());
    EXPECT_FLOAT_EQ(weightless->GetMass(), 2.0f);
}

TEST_F(Physics3DTest, StaticTriangleMeshCatchesABall) {
    auto mesh = std::make_shared<Mesh>("Floor");
    mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
    // Both triangles are wound so that the cross product of their first two edges points up,
    // towards the falling ball.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    SceneObject* floor = Object("Floor", {0, 1, 0});
    floor->AddComponent<MeshCollider>()->sharedMesh = mesh;
    Rigidbody* ball = Ball({0, 3, 0});
    Seconds(2.0f);
    // The object lifts the surface to y = 1, and the radius adds 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.03f);

    // Rebuilding the mesh in place moves the surface.
    mesh->SetVertices({{-5, -1, -5}, {5, -1, -5}, {5, -1, 5}, {-5, -1, 5}});
    Seconds(1.5f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(Physics3DTest, IgnoredLayersPassThroughEachOther) {
    Ground()->sceneObject()->layer = 9;
    Rigidbody* ghost = Ball({0, 2, 0}, 0.5f, "Ghost");
    ghost->sceneObject()->layer = 10;
    physics.IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped: the pair has no order.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 9));
    Seconds(1.0f);
    // On a solid floor the ball would have stopped at y = 0.5.
    EXPECT_LT(ghost->transform()->position().y, -0.5f);
}

TEST_F(Physics3DTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
    Ground();
    SceneObject* pusher = Object("Pusher", {-3, 0.5f, 0});
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    pusher->AddComponent<BoxCollider>();
    Rigidbody* ball = Ball({0, 0.5f, 0});
    for (int i = 0; i < 120; ++i) {
        // Moves 0.04 per frame through the transform, with no velocity set. The ball can only be
        // pushed if the physics side follows these positions.
        pusher->transform()->SetPosition({-3.0f + 0.04f * i, 0.5f, 0});
        engine.Frame();
    }
    // The last pass has i = 119, which puts the pusher at x = 1.76. The ball, more than 2.0 along,
    // is therefore ahead of it.
    EXPECT_NEAR(pusher->transform()->position().x, -3.0f + 0.04f * 119, 1e-5f);
    EXPECT_GT(ball->transform()->position().x, 2.0f);  // pushed ahead of the box
}

TEST_F(Physics3DTest, JointDriveTurnsTheBodyToItsTargetRotation) {
    // Without gravity the drive is the only thing that turns the body.
    physics.gravity = {};
    Rigidbody* bob = Ball({0, 0, 0}, 0.5f, "Bob");
    auto* joint = bob->sceneObject()->AddComponent<ConfigurableJoint>();  // held by the world
    // The rotation has to be free on all three axes for the drive to reach its target unhindered.
    // The linear axes keep their default.
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = ConfigurableJointMotion::Free;
    joint->axis = {0, 0, 1};  // the joint's x is the world z
    joint->secondaryAxis = {0, 1, 0};
    joint->slerpDrive.positionSpring = 200;
    joint->slerpDrive.positionDamper = 10;
    // Given in the joint's own frame, whose x is the world z because of the axis set above.
    joint->targetRotation = Quaternion::AngleAxis(40, {1, 0, 0});
    Seconds(4.0f);
    // The body turns by the inverse target about the joint's x axis: -40 degrees about z.
    Quaternion expect = Quaternion::AngleAxis(-40, {0, 0, 1});
    EXPECT_LT(Quaternion::Angle(bob->transform()->rotation(), expect), 1.5f);
    EXPECT_NEAR(bob->transform()->position().Magnitude(), 0.0f, 1e-3f);  // the linear axes are locked

    // A limit stops it short of the target.
    joint->angularXMotion = ConfigurableJointMotion::Limited;
    // The drive still pulls towards -40 degrees, so the body must come back from there and stop at
    // the lower limit of -10.
    joint->lowAngularXLimit = -10;
    joint->highAngularXLimit = 10;
    Seconds(3.0f);
    EXPECT_LT(Quaternion::Angle(bob->transform()->rotation(), Quaternion::AngleAxis(-10, {0, 0, 1})), 2.0f);
}

TEST_F(Physics3DTest, DrivesBetweenTwoMovingBodiesFollowTheirTargets) {
    // An arm held by the world and a forearm driven against it: both bodies move, the drive sees
    // their inertia from the first step on.
    physics.gravity = {};
    Rigidbody* arm = Ball({0, 1, 0}, 0.1f, "Arm");
    auto* shoulder = arm->sceneObject()->AddComponent<ConfigurableJoint>();
    // No target is given for the shoulder, so its drive holds the arm in its starting rotation.
    shoulder->slerpDrive.positionSpring = 400;
    shoulder->slerpDrive.positionDamper = 20;
    // A child of the arm in the scene, yet a body of its own. Its transform is thus tied to the
    // arm by the hierarchy and driven by the physics at the same time.
    SceneObject* fore = Object("Fore", {0, 0.7f, 0}, arm->sceneObject());
    fore->AddComponent<Rigidbody>();
    auto* capsule = fore->AddComponent<CapsuleCollider>();
    capsule->radius = 0.05f;
    capsule->height = 0.3f;
    capsule->center = {0, -0.14f, 0};
    auto* elbow = fore->AddComponent<ConfigurableJoint>();
    elbow->connectedBody = Ref<Rigidbody>(arm);
    elbow->slerpDrive.positionSpring = 400;
    elbow->slerpDrive.positionDamper = 20;
    elbow->targetRotation = Quaternion::AngleAxis(-30, {1, 0, 0});
    Seconds(4.0f);
    Vector3 p = fore->transform()->position();
    // An unstable drive ends in NaN or infinity. Stopping here names that cause before the angles
    // are compared.
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Read relative to the arm. As with the single joint, the body turns by the inverse of the
    // target: -30 becomes +30.
    EXPECT_LT(Quaternion::Angle(fore->transform()->localRotation(), Quaternion::AngleAxis(30, {1, 0, 0})), 2.0f);
    // The elbow's drive also pushes back on the arm, and the shoulder has to hold against that.
    EXPECT_LT(Quaternion::Angle(arm->transform()->rotation(), Quaternion::identity()), 2.0f);
}

TEST_F(Physics3DTest, ProjectionPullsADriftingBodyBackToItsAnchor) {
    Rigidbody* anchorBody = Ball({0, 0, 0}, 0.2f, "Anchor");
    // Kinematic, so the anchor neither falls nor gives way to the kick.
    anchorBody->isKinematic = true;
    Rigidbody* bob = Ball({0, -1, 0}, 0.2f, "Bob");
    bob->mass = 1;
    auto* joint = bob->sceneObject()->AddComponent<ConfigurableJoint>();
    joint->connectedBody = Ref<Rigidbody>(anchorBody);
    joint->projectionMode = JointProjectionMode::PositionAndRotation;
    joint->projectionDistance = 0.05f;
    // The joint has to be built before the kick, otherwise the body would simply fly off.
    engine.Frame();
    ASSERT_TRUE(joint->inWorld());
    // At 200 m/s one step of 0.01 s covers 2 m, twenty times the 0.1 that is allowed below.
    bob->SetVelocity({200, 0, 0});  // a kick the solver cannot hold in one step
    engine.Frame();
    EXPECT_LT((bob->transform()->position() - Vector3(0, -1, 0)).Magnitude(), 0.1f);
}

}  // namespace physics3d_test
