#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "sdk/CameraTargetGroup.h"
#include "toolkit/CameraController.h"
#include "toolkit/CameraUtil.h"
#include "toolkit/PhysicCameraController.h"
#include "toolkit/VirtualCameraUtil.h"

using namespace eng;

namespace {

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_LT((got - want).Magnitude(), tol) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// A perspective camera at the origin looking along +z, drawing into a texture of the given size.
class FramingTest : public ::testing::Test {
protected:
    Camera* MakeCamera(float fov, int w, int h) {
        SceneObject* o = engine.scene().CreateObject("Camera");
        cam = o->AddComponent<Camera>();
        cam->orthographic = false;
        cam->fieldOfView = fov;
        cam->targetTexture = std::make_shared<RenderTexture>(w, h);
        return cam;
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(FramingTest, FrustumAndFocusPositionForKnownPoints) {
    MakeCamera(60, 100, 100);
    cam->transform()->SetPosition({0, 0, 0});
    Vector2 f = CameraUtil::CalcFrustum(*cam, {3, -2, 10});
    EXPECT_NEAR(f.y, 11.547f, 1e-3f);
    EXPECT_NEAR(f.x, 11.547f, 1e-3f);

    // With a 90 degree view (edge slopes of 1), a square of half size 1 on the plane z = 5 is framed
    // from 1 in front of it; off-centre points move the camera sideways as well.
    cam->fieldOfView = 90;
    struct Case {
        std::vector<Vector3> points;
        Vector3 want;
    };
    const Case cases[] = {
        {{{-1, -1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, 1, 5}}, {0, 0, 4}},
        {{{2, -1, 5}, {4, 1, 5}}, {3, 0, 4}},
        {{{-1, -0.5f, 5}, {1, 0.5f, 5}}, {0, 0, 4}},  // x binds; y would allow closer
        {{{0, 0, 5}, {0, 0, 9}, {2, 0, 9}}, {0, 0, 5}},  // the near point binds: it ends on the apex
    };
    for (const Case& k : cases) {
        std::vector<Vector3> pts = k.points;
        Vector3 got = CameraUtil::GetFocusPosition(*cam, pts);
        ExpectNear(got, k.want);
        ExpectNear(pts[0], k.points[0]);  // replaced by camera-local points (the camera is at the origin)
    }
    std::vector<Vector3> none;
    ExpectNear(CameraUtil::GetFocusPosition(*cam, none), {0, 0, 0});
}

TEST_F(FramingTest, SphereFitConvergesToTheDistanceThatFillsTheView) {
    struct Case {
        int w, h;
        float distance;  // for a sphere of radius 1 and a 60 degree view
    };
    const float t = std::tan(30.0f * Mathf::Deg2Rad);
    const Case cases[] = {{200, 100, 1.0f / t}, {100, 200, 1.0f / (0.5f * t)}};
    for (const Case& k : cases) {
        MakeCamera(60, k.w, k.h);
        Zelto::CameraController c(*cam, *cam->transform());
        c.FitByMoveSphere({0, 0, 1}, {5, 1, 2}, 1.0f, 0.0f, 0.0f);
        c.Converge();
        ExpectNear(cam->transform()->position(), {5, 1, 2 - k.distance}, 1e-3f);
        ExpectNear(cam->transform()->forward(), {0, 0, 1});
    }
    // A top margin shifts the camera up so the sphere sits lower, and pulls it back.
    Zelto::CameraController c(*cam, *cam->transform());
    c.FitByMoveSphere({0, 0, 1}, {0, 0, 0}, 1.0f, 0.5f, 0.0f);
    ExpectNear(c.PositionGoal, {0, 1.0f, -2.0f / t}, 1e-3f);  // f = 2 tall; the width needs 1 / (a t), the same here
}

TEST_F(FramingTest, OneFullEasingStepReachesTheGoalsAndSmallerStepsApproach) {
    MakeCamera(60, 100, 100);
    Zelto::CameraController c(*cam, *cam->transform());
    c.PositionGoal = {0, 2, -5};
    c.TargetGoal = {1, 2, 0};
    c.UpVectorGoal = {0, 1, 0};
    c.FieldOfViewGoal = 40;
    c.Stiffness = 0.5f;
    c.ManualUpdate(1.0f);  // half way
    ExpectNear(c.position, {0, 1, -2.5f});
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-4f);
    c.Stiffness = 1.0f;
    c.ManualUpdate(1.0f);
    ExpectNear(c.position, c.PositionGoal);
    ExpectNear(c.target, c.TargetGoal, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 40.0f, 1e-4f);
    ExpectNear(cam->transform()->position(), c.PositionGoal);
    ExpectNear(cam->transform()->forward(), (c.TargetGoal - c.PositionGoal).Normalized(), 1e-3f);
}

TEST_F(FramingTest, FitByMoveKeepsTheDirectionAndHonoursMargins) {
    MakeCamera(90, 100, 100);  // slopes of 1
    Zelto::CameraController c(*cam, *cam->transform());
    std::vector<Vector3> square{{-1, -1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, 1, 5}};
    c.FitByMove({0, 0, 1}, 0, 0, 0, 0, square);
    ExpectNear(c.PositionGoal, {0, 0, 4});
    ExpectNear(c.TargetGoal, {0, 0, 5});
    // Margins of a quarter on every side leave half the view: twice as far.
    c.FitByMove({0, 0, 1}, 0.25f, 0.25f, 0.25f, 0.25f, square);
    ExpectNear(c.PositionGoal, {0, 0, 3});
    // A wider left margin moves the content right in the view: the camera moves left.
    c.FitByMove({0, 0, 1}, 0, 0, 0.5f, 0, square);
    EXPECT_LT(c.PositionGoal.x, 0.0f);
}

// Uneven margins on a tall view: every point of a random set ends inside the shrunk view, and on
// the axis that sets the depth the outermost points lie on both of its edges.
TEST_F(FramingTest, FitByMoveWithMarginsKeepsEveryPointInsideTheShrunkView) {
    MakeCamera(45, 540, 960);  // aspect 0.5625
    cam->transform()->SetPosition({1, 2, -3});
    Zelto::CameraController c(*cam, *cam->transform());
    const float top = 0.1f, bottom = 0.2f, left = 0.05f, right = 0.15f;
    const float t = std::tan(22.5f * Mathf::Deg2Rad), a = cam->aspect();
    const float low[2] = {(2 * left - 1) * a * t, (2 * bottom - 1) * t};
    const float high[2] = {(1 - 2 * right) * a * t, (1 - 2 * top) * t};
    const Vector3 forwards[] = {{0, 0, 1}, Vector3(0.3f, -0.2f, 1).Normalized(), Vector3(-1, 0.5f, 0.4f).Normalized()};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> spread(-4, 4);
        std::vector<Vector3> points(3 + seed % 6);
        for (Vector3& p : points) p = {spread(rng), spread(rng), spread(rng)};
        for (Vector3 forward : forwards) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " forward (" << forward.x << ", " << forward.y
                                            << ", " << forward.z << ")");
            c.FitByMove(forward, top, bottom, left, right, points);
            Quaternion inv = Quaternion::Inverse(Quaternion::LookRotation(forward, Vector3::up()));
            float minSlope[2] = {1e9f, 1e9f}, maxSlope[2] = {-1e9f, -1e9f};
            for (const Vector3& p : points) {
                Vector3 q = inv * (p - c.PositionGoal);
                ASSERT_GT(q.z, 0.0f);
                for (int k = 0; k < 2; ++k) {
                    minSlope[k] = std::min(minSlope[k], q[k] / q.z);
                    maxSlope[k] = std::max(maxSlope[k], q[k] / q.z);
                }
            }
            bool tightAxis = false;
            for (int k = 0; k < 2; ++k) {
                EXPECT_GE(minSlope[k], low[k] - 1e-4f) << "axis " << k;
                EXPECT_LE(maxSlope[k], high[k] + 1e-4f) << "axis " << k;
                tightAxis |= std::fabs(minSlope[k] - low[k]) < 1e-4f && std::fabs(maxSlope[k] - high[k]) < 1e-4f;
            }
            EXPECT_TRUE(tightAxis);
        }
    }
}

TEST_F(FramingTest, PhysicCameraReachesItsGoalByPidForces) {
    Physics3D& physics = Physics3D::Of(engine);
    physics.gravity = {};
    engine.time.fixedDeltaTime = 0.01f;
    MakeCamera(90, 100, 100);
    SceneObject* body = engine.scene().CreateObject("CameraBody");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->drag = 1.0f;
    rb->angularDrag = 1.0f;
    auto* pc = body->AddComponent<Zelto::PhysicCameraController>();
    pc->rigidbody = Ref<Rigidbody>(rb);
    pc->camera = Ref<Camera>(cam);
    pc->controlTransform = Ref<Transform>(cam->transform());
    pc->ManualStart();
    pc->OverridePidSettings(std::make_shared<Zelto::PidSettings>(20.0f, 0.5f, 8.0f),
                            std::make_shared<Zelto::PidSettings>(20.0f, 0.5f, 8.0f));
    std::vector<Vector3> square{{-1, -1, 5}, {1, 1, 5}, {1, -1, 5}, {-1, 1, 5}};
    pc->FitByMove({0, 0.6f, 0.8f}, 0, 0, 0, 0, square);
    struct Stepper : Component {
        Zelto::PhysicCameraController* pc;
        void FixedUpdate() override { pc->ManualFixedUpdate(0.01f); }
    };
    body->AddComponent<Stepper>()->pc = pc;
    for (int i = 0; i < 600; ++i) engine.Frame();
    ExpectNear(rb->position(), pc->positionGoal, 0.05f);
    EXPECT_LT(Quaternion::Angle(rb->rotation(), pc->rotationGoal), 2.0f);
    ExpectNear(cam->transform()->position(), rb->position(), 1e-4f);  // the camera rides on the body

    // Converge puts everything at the goal at once.
    pc->positionGoal = {10, 0, 0};
    pc->Converge();
    ExpectNear(rb->transform()->position(), {10, 0, 0});
    ExpectNear(cam->transform()->position(), {10, 0, 0});
}

TEST_F(FramingTest, TargetGroupMembersAreReplaced) {
    SceneObject* g = engine.scene().CreateObject("Group");
    auto* group = g->AddComponent<sdk::CameraTargetGroup>();
    SceneObject* a = engine.scene().CreateObject("A");
    SceneObject* b = engine.scene().CreateObject("B");
    b->transform()->SetPosition({4, 0, 0});
    VirtualCameraUtil::SetTarget(*group, a->transform(), 1, 0.5f);
    VirtualCameraUtil::SetTargets(*group, {a->transform(), b->transform()}, 2, 1);
    ASSERT_EQ(group->m_Targets.size(), 2u);
    EXPECT_EQ(group->m_Targets[1].target.get(), b->transform());
    EXPECT_EQ(group->m_Targets[0].weight, 2.0f);
    Vector3 c;
    float r;
    ASSERT_TRUE(group->BoundingSphere(c, r));
    ExpectNear(c, {2, 0, 0});
    EXPECT_FLOAT_EQ(r, 3.0f);
    VirtualCameraUtil::SetTargets(*group, {}, 1, 1);
    EXPECT_FALSE(group->BoundingSphere(c, r));
}

}  // namespace
