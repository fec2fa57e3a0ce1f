// The level frames the main camera above the banner's strip: the authored view stays whole between
// the strip's top edge and the screen's top, on any screen, level after level, and after a resize.
#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "engine/render/Host.h"
#include "level/LevelCamera.h"
#include "sdk/BannerStrip.h"

using namespace leveltest;

namespace {

// The world's headless host sets its own 540 x 960 screen at every frame: a test screen is set just
// before the level (or the camera's per-frame step) reads it.
class LevelCameraTest : public GameWorld {
protected:
    float ScreenY(float worldY) const { return camera->WorldToScreenPoint({0, worldY, 0}).y; }
    void Restart() {
        engine->scene().Destroy(Data::level->sceneObject());
        Frames(1);
        ASSERT_NE(BuildLevel(), nullptr);
        Frames(1);
    }
};

TEST_F(LevelCameraTest, TheAuthoredFrameSitsAboveTheStripOnEveryScreen) {
    const eng::PixelRect landscape = eng::Host::FitAspect(1000, 600, 9, 16);  // a 1000 x 600 window
    const struct {
        int w, h;
    } screens[] = {{389, 691}, {540, 960}, {1080, 1920}, {landscape.w, landscape.h}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        input->SetScreen({s.w, s.h, 0.0f});
        if (Data::level) engine->scene().Destroy(Data::level->sceneObject());
        ASSERT_NE(BuildLevel(), nullptr);
        const float strip = sdk::BannerStrip::Pixels({static_cast<float>(s.w), static_cast<float>(s.h)});
        EXPECT_GT(strip, 0.07f * s.h);
        EXPECT_NEAR(ScreenY(-8), strip, 0.05f);  // the authored bottom on the strip's top
        EXPECT_NEAR(ScreenY(8), static_cast<float>(s.h), 0.05f);
        EXPECT_GT(ScreenY(-7.5f), strip);  // a body resting low in a level shows above the banner
        EXPECT_GT(camera->orthographicSize, 8.0f);
    }
}

TEST_F(LevelCameraTest, RepeatedLevelStartsDoNotCompoundAndAResizeReframes) {
    ASSERT_NE(BuildLevel(), nullptr);
    Frames(1);
    const float size = camera->orthographicSize;
    const eng::Vector3 pos = camera->transform()->position();
    for (int i = 0; i < 3; ++i) Restart();
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
    EXPECT_EQ(camera->transform()->position(), pos);
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_FLOAT_EQ(pos.z, -10);

    // The picture's size changes while the level runs: framed again at the camera's next step.
    input->SetScreen({1080, 1920, 0.0f});
    Data::level->camera->Update();
    EXPECT_NEAR(ScreenY(-8), sdk::BannerStrip::Pixels({1080, 1920}), 0.05f);
    EXPECT_NEAR(sdk::BannerStrip::Pixels({1080, 1920}), 140.0f, 1e-3);
}

TEST(LevelCameraView, AboveStripKeepsTheTopAndGrowsByTheStripsShare) {
    const struct {
        LevelCamera::View authored;
        float fraction;
        LevelCamera::View expected;
    } cases[] = {
        {{8, 0}, 0.0f, {8, 0}},      // no strip: as authored
        {{8, 0}, 0.2f, {10, -2}},    // bottom edge -8 = -2 - 10 + 0.2 * 20
        {{4, -2}, 0.5f, {8, -6}},    // bottom edge -6 = -6 - 8 + 0.5 * 16
    };
    for (const auto& c : cases) {
        LevelCamera::View v = LevelCamera::AboveStrip(c.authored, c.fraction);
        EXPECT_FLOAT_EQ(v.orthographicSize, c.expected.orthographicSize);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
    }
}

}  // namespace
