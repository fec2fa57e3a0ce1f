// Resolution arithmetic: scale, rendered size and asset from the screen and a target dpi, and the
// quality step after a level.
#include <gtest/gtest.h>

#include <stdexcept>

#include "HubWorld.h"
#include "service/ResolutionChoice.h"

using namespace Zelto::HyperCasual;

// The scale is target dpi over physical dpi, at most 1 and raised where the short side would fall
// under the minimum. In the first case 250 / 400 = 0.625 turns 1080 x 2400 into 675 x 1500, and
// 2048 is the smallest shadow map that covers 1500. In the second, 0.5 would leave a short side of
// 360, so the scale becomes 480 / 720 and the dpi reached is 333.33 instead of 250.
TEST(ChooseResolution, ScreensAndTargets) {
    struct Case {
        const char* name;
        int w, h;
        float physicalDpi, dpi;
        float scale;
        // Expected rendered size. 1280 x 480 / 720 is 853.33 and is expected as 854, not 853.
        int rw, rh;
        int shadow, index;
        float reached;
    } cases[] = {
        {"1080x2400 at 400 to 250", 1080, 2400, 400, 250, 0.625f, 675, 1500, 2048, 2, 250},
        {"720x1280 at 500 raised to a 480 short side", 720, 1280, 500, 250, 480.0f / 720.0f, 480, 854, 1024, 1, 333.33334f},
        // The shadow map follows the side before the cap: 1920 x 1.5 = 2880.
        {"target above native", 1080, 1920, 300, 450, 1.0f, 1080, 1920, 4096, 3, 300},
        {"landscape limited on its height", 1280, 720, 500, 250, 480.0f / 720.0f, 854, 480, 1024, 1, 333.33334f},
        {"nothing covers the image: largest, index -1", 4000, 6000, 100, 100, 1.0f, 4000, 6000, 4096, -1, 100},
    };
    auto assets = hubtest::FourAssets();
    for (auto& c : cases) {
        ResolutionChoice r = ChooseResolution(c.w, c.h, c.physicalDpi, c.dpi, 480, assets);
        EXPECT_FLOAT_EQ(r.renderScale, c.scale) << c.name;
        EXPECT_EQ(r.width, c.rw) << c.name;
        EXPECT_EQ(r.height, c.rh) << c.name;
        // The asset is set even where the index is -1: the index then only tells that no shadow
        // map was large enough.
        EXPECT_EQ(r.asset->mainLightShadowmapResolution, c.shadow) << c.name;
        EXPECT_EQ(r.assetIndex, c.index) << c.name;
        EXPECT_NEAR(r.reachedDpi, c.reached, 1e-3) << c.name;
    }
}

TEST(ChooseResolution, TiesGoToTheFirstAndAnEmptyListIsAnError) {
    std::vector<std::shared_ptr<eng::RenderPipelineAsset>> assets{
        std::make_shared<eng::RenderPipelineAsset>("A", 4096), std::make_shared<eng::RenderPipelineAsset>("B", 2048),
        std::make_shared<eng::RenderPipelineAsset>("C", 2048)};
    // The long side is 1500. All three assets cover it, B and C are the smallest that do, and B
    // stands first.
    EXPECT_EQ(ChooseResolution(1080, 2400, 400, 250, 480, assets).asset->name, "B");
    EXPECT_EQ(ChooseResolution(1080, 2400, 400, 250, 480, assets).assetIndex, 1);
    // Neither covers 1500, so the fallback to the largest applies, and the first wins that tie
    // too.
    std::vector<std::shared_ptr<eng::RenderPipelineAsset>> big{std::make_shared<eng::RenderPipelineAsset>("X", 256),
                                                               std::make_shared<eng::RenderPipelineAsset>("Y", 256)};
    EXPECT_EQ(ChooseResolution(1080, 2400, 400, 250, 480, big).asset->name, "X");
    try {
        ChooseResolution(1080, 2400, 400, 250, 480, {});
        FAIL() << "no assets must fail";
    } catch (const std::runtime_error& e) {
        // The number in the message is the long side that needed covering, 2400 x 0.625 = 1500.
        EXPECT_STREQ(e.what(), "解像度がありえない: 1500");
    }
}

TEST(NextQualityStep, OneStepPerLevel) {
    struct Case {
        const char* name;
        double fps;
        float dpi;
        int msaa;
        float wantDpi;
        int wantMsaa;
    } cases[] = {
        {"fast below native: dpi up 10%", 60, 250, 1, 275, 1},
        {"fast at native: samples double", 60, 400, 1, 400, 2},
        {"fast at native with 2", 60, 400, 2, 400, 4},
        {"fast at native with 4: nothing", 100, 400, 4, 400, 4},
        {"exactly 55 is slow: samples halve", 55, 400, 4, 400, 2},
        {"slow with 2", 30, 250, 2, 250, 1},
        {"slow with 1 above 24: nothing", 30, 250, 1, 250, 1},
        {"exactly 24 does not lower the dpi", 24, 250, 1, 250, 1},
        {"below 24 with 1: dpi down 10%", 20, 250, 1, 225, 1},
    };
    for (auto& c : cases) {
        // The last argument is the native dpi, the ceiling for raising. Above 55 fps the dpi grows
        // first and the samples only once it is native. At 55 or less the samples are halved
        // first, and the dpi falls only with one sample and below 24 fps, as 250 to 225 at 20 fps.
        QualityStep s = NextQualityStep(c.fps, c.dpi, c.msaa, 400.0f);
        EXPECT_FLOAT_EQ(s.dpi, c.wantDpi) << c.name;
        EXPECT_EQ(s.msaa, c.wantMsaa) << c.name;
    }
}
