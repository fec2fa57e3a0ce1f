// Camera conversions against points worked out by hand, for both projections.
#include <cmath>

#include "RenderFixture.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace eng::test {
namespace {

using CameraTest = RenderFixture;

Vector3 HitZ0(const Ray& r) {
    float enter = 0;
    Plane(Vector3(0, 0, 1), Vector3::zero()).Raycast(r, enter);
    return r.GetPoint(enter);
}

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, RaysThroughKnownScreenPointsMeetThePlayPlaneWhereExpected) {
    // 540 x 960 screen; orthographic size 5 shows 10 units of height, 5.625 of width; a 60 degree
    // perspective camera 10 units away shows 2 * 10 * tan(30) = 11.547 units of height.
    const float ph = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        bool ortho;
        Vector2 screen;
        Vector3 world;
    } cases[] = {
        {true, {270, 480}, {0, 0, 0}},
        {true, {0, 0}, {-2.8125f, -5, 0}},
        {true, {540, 960}, {2.8125f, 5, 0}},
        {true, {405, 240}, {1.40625f, -2.5f, 0}},
        {false, {270, 480}, {0, 0, 0}},
        {false, {540, 960}, {ph * 0.5625f, ph, 0}},
        {false, {0, 480}, {-ph * 0.5625f, 0, 0}},
    };
    Camera* cam = MakeCamera();
    for (const auto& c : cases) {
        cam->orthographic = c.ortho;
        Ray r = cam->ScreenPointToRay(Vector3(c.screen.x, c.screen.y, 0));
        ExpectNear(HitZ0(r), c.world);
        if (c.ortho) ExpectNear(r.direction, {0, 0, 1});
        EXPECT_NEAR(r.origin.z, -10 + cam->nearClipPlane, 1e-4f);  // rays start on the near plane
        Vector3 back = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(back.x, c.screen.x, 0.01f);
        EXPECT_NEAR(back.y, c.screen.y, 0.01f);
        EXPECT_NEAR(back.z, 10.0f, 1e-4f);
    }
}

TEST_F(CameraTest, ConversionsFollowTheCameraPose) {
    Camera* cam = MakeCamera(true, {3, -2, -10});
    // Moved: the screen centre is over the camera.
    ExpectNear(HitZ0(cam->ScreenPointToRay({270, 480, 0})), {3, -2, 0});
    // Turned a quarter about z: the screen's right edge looks up the world's y axis.
    cam->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    ExpectNear(HitZ0(cam->ScreenPointToRay({540, 480, 0})), {3, -2 + 2.8125f, 0});
    // Screen to world and back, perspective, at several depths.
    cam->orthographic = false;
    for (float z : {1.0f, 10.0f, 37.5f}) {
        Vector3 w = cam->ScreenToWorldPoint({100, 700, z});
        Vector3 s = cam->WorldToScreenPoint(w);
        ExpectNear(s, {100, 700, z}, 2e-3f);
    }
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(HitZ0(cam->ScreenPointToRay({200, 100, 0})), {10, 5, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(engine->scene()), nullptr);
    SceneObject* other = engine->scene().CreateObject("Other");
    other->AddComponent<Camera>();
    Camera* main = MakeCamera();
    EXPECT_EQ(Camera::Main(engine->scene()), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine->scene()), nullptr);
}

}  // namespace
}  // namespace eng::test
