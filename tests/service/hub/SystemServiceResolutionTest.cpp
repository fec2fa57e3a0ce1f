// Resolution scaling through the hub: what reaches the renderer, the stored dpi, the quality steps
// after levels, and the pipeline assets that are content.
#include "HubWorld.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"

using namespace hubtest;

// Each row starts a fresh hub on one screen and checks the renderer, the hub's getters, the record
// in memory and the record on disk against the same figures. With no stored dpi the target is 250,
// so 1080x2400 at 400 dpi scales by 250 / 400 = 0.625 to 675x1500. On 720x1280 at 500 dpi that
// target would give a short side of 360, so the scale is raised to 480 / 720, the long side
// becomes 853.33, rounded up to 854, and the dpi becomes 333.33.
TEST(SystemServiceResolution, ExamplesReachTheRenderer) {
    struct Case {
        const char* name;
        Screen screen;
        int rw, rh;
        int shadow;
        float storedDpi;
    } cases[] = {
        {"1080x2400 at 400", {1080, 2400, 400}, 675, 1500, 2048, 250.0f},
        {"720x1280 at 500: short side kept at 480", {720, 1280, 500}, 480, 854, 1024, 333.33334f},
        {"target above native", {1080, 1920, 200}, 1080, 1920, 4096, 200.0f},
        // 2340 x (250 / 450) is 1300.0001 in float: the plain ceiling, for the renderer and the hub.
        {"a product just above a whole pixel", {1080, 2340, 450}, 600, 1301, 2048, 250.0f},
    };
    for (auto& c : cases) {
        HubWorld w(c.screen);
        SystemService& hub = w.Start();
        EXPECT_EQ(w.render->resolutionWidth(), c.rw) << c.name;
        EXPECT_EQ(w.render->resolutionHeight(), c.rh) << c.name;
        EXPECT_EQ(hub.ScreenWidth(), c.rw) << c.name;
        EXPECT_EQ(hub.ScreenHeight(), c.rh) << c.name;
        EXPECT_EQ(w.render->pipeline()->mainLightShadowmapResolution, c.shadow) << c.name;
        // The reduction is already in the resolution handed to the renderer, so the pipeline's own
        // scale has to stay 1. A second factor here would shrink the picture twice.
        EXPECT_EQ(w.render->pipeline()->renderScale, 1.0f) << c.name;
        EXPECT_NEAR(hub.saveData->urpDpi, c.storedDpi, 1e-3) << c.name;
        // The reached dpi is what is stored on disk.
        EXPECT_NEAR(w.StoredRecord()["urpDpi"].get<double>(), c.storedDpi, 1e-3) << c.name;
        // ScreenDpi reports the reached dpi, not the panel's: 250 on the 400 dpi screen.
        EXPECT_NEAR(hub.ScreenDpi(), c.storedDpi, 1e-3) << c.name;
    }
}

// TryChangeResolution takes a frame time in milliseconds and makes one step per call. Going up,
// dpi has to reach the native value before samples rise. Going down, samples are given back before
// dpi falls. The calls build on each other, so their order matters.
TEST(SystemServiceResolution, QualityStepsAfterLevels) {
    HubWorld w({1080, 2400, 400});
    w.StoreRecord(R"({"testGroupAssigned": true, "urpDpi": 300, "msaa": 1})");
    SystemService& hub = w.Start();
    LogLines log;
    // Fast levels: dpi up in 10 % steps until it reaches the native 400, then 2 and 4 samples.
    const float dpis[] = {330, 363, 399.3f, 400, 400, 400};
    const int samples[] = {1, 1, 1, 1, 2, 4};
    // 16 ms is 62.5 fps, which counts as fast. From 300 the dpi goes to 330, 363 and 399.3; the
    // fourth step would be 439.23 and is cut to 400. That step spends itself on the dpi, so the
    // sample count first moves on the fifth call.
    for (size_t i = 0; i < 6; ++i) {
        hub.TryChangeResolution(16.0);
        EXPECT_NEAR(hub.saveData->urpDpi, dpis[i], 0.01) << "fast level " << i;
        EXPECT_EQ(hub.saveData->msaa, samples[i]) << "fast level " << i;
    }
    EXPECT_EQ(w.render->pipeline()->msaaSampleCount, 4);
    EXPECT_EQ(w.StoredRecord()["msaa"], 4);

    // At the top a fast level changes nothing and writes nothing.
    w.platform->prefs().DeleteKey(SaveData::kPrefsKey);
    // The key was deleted just before, so a save during this call would bring it back. Comparing
    // values could not tell a repeated write of the same record from no write.
    hub.TryChangeResolution(10.0);
    EXPECT_FALSE(w.platform->prefs().HasKey(SaveData::kPrefsKey));

    // Slow levels: samples first, then dpi only below 24 fps.
    hub.TryChangeResolution(1000.0 / 55.0);
    EXPECT_EQ(hub.saveData->msaa, 2);
    hub.TryChangeResolution(1000.0 / 30.0);
    EXPECT_EQ(hub.saveData->msaa, 1);
    // Exactly 24 fps with one sample left is the boundary: the limit is strict, so the dpi is
    // kept.
    hub.TryChangeResolution(1000.0 / 24.0);
    EXPECT_FLOAT_EQ(hub.saveData->urpDpi, 400.0f);
    // 50 ms is 20 fps, below the limit, so the dpi drops by 10 %, from 400 to 360. The log line
    // gives the rate in fps, not the milliseconds passed in.
    hub.TryChangeResolution(50.0);
    EXPECT_FLOAT_EQ(hub.saveData->urpDpi, 360.0f);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "TryChangeReso: 20.00 dpi: 400 -> 360 msaa: 1 -> 1"));
}

TEST(SystemServiceResolution, DpiLoweredBelowTheShortSideLimitIsRaisedBack) {
    HubWorld w({720, 1280, 500});
    SystemService& hub = w.Start();
    ASSERT_NEAR(hub.saveData->urpDpi, 333.33334f, 1e-3);
    // 300 dpi on this 500 dpi panel would make the short side 720 x 0.6 = 432. The limit of 480
    // pushes the scale back to 0.667, so a slow level leaves both the stored dpi and the
    // resolution where they were.
    hub.TryChangeResolution(100.0);  // 10 fps: 300 dpi asked, 333.33 reached
    EXPECT_NEAR(hub.saveData->urpDpi, 333.33334f, 1e-3);
    EXPECT_EQ(w.render->resolutionWidth(), 480);
}

// The stored dpi equals the native 400 of the default screen, so a fast level goes straight to the
// samples. Three is not one of the steps 1, 2 and 4 and is treated as 1, which makes the next step
// 2 rather than 4.
TEST(SystemServiceResolution, StoredSampleCountOfThreeStepsFromOne) {
    HubWorld w;
    w.StoreRecord(R"({"testGroupAssigned": true, "urpDpi": 400, "msaa": 3})");
    SystemService& hub = w.Start();
    hub.TryChangeResolution(16.0);
    EXPECT_EQ(hub.saveData->msaa, 2);
}

// Both the loaded assets and the paths naming them are emptied, so neither source can supply a
// pipeline asset. The error has to reach the caller of Start.
TEST(SystemServiceResolution, NoAssetEndsTheStartWithItsError) {
    HubWorld w;
    w.hub->resolutionSettings.urpAssets.clear();
    w.hub->resolutionSettings.urpAssetPaths.clear();
    EXPECT_THROW(w.Start(), std::runtime_error);
}

TEST(SystemServiceResolution, PipelineAssetsAreContent) {
    HubWorld w;
    w.engine->AddSystem<eng::Resources>(*w.engine);
    LogLines log;
    Zelto::HyperCasual::ResolutionSettings settings;
    // A path with no asset behind it, added after the four default ones.
    settings.urpAssetPaths.push_back("Settings/Rendering/Missing");
    settings.LoadAssets(w.engine->GetSystem<eng::Resources>());
    // The missing path is logged and leaves no null entry, so the list holds four assets for five
    // paths. Their order is that of the paths, from the smallest shadow map to the largest.
    ASSERT_EQ(settings.urpAssets.size(), 4u);
    const int sizes[] = {512, 1024, 2048, 4096};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(settings.urpAssets[i]->mainLightShadowmapResolution, sizes[i]);
    EXPECT_TRUE(log.Has(eng::LogType::Error, "Settings/Rendering/Missing"));

    // The scene's form of the settings.
    auto read = Zelto::HyperCasual::ResolutionSettings::FromJson(
        R"({"urpAssets": ["Settings/Rendering/UrpHigh"], "defaultUrpDpi": 300, "minVmin": 600})");
    ASSERT_TRUE(read.ok()) << read.error();
    Zelto::HyperCasual::ResolutionSettings scene = *read;
    // The list in the JSON replaces the default paths instead of being added to them.
    EXPECT_EQ(scene.urpAssetPaths, (std::vector<std::string>{"Settings/Rendering/UrpHigh"}));
    EXPECT_EQ(scene.minVmin, 600);
    EXPECT_FALSE(Zelto::HyperCasual::ResolutionSettings::FromJson(R"({"defaultUrpDpi": 0})", scene).ok());
    // Numbers beyond the fields' range are refused, not converted (undefined for 1e63 into an int).
    for (const char* refused : {R"({"defaultUrpDpi": 0})", R"({"minVmin": "big"})", R"({"minVmin": 1e63})",
                                R"({"minVmin": 2147483648})", R"({"minVmin": -1})", R"({"defaultUrpDpi": 1e39})"}) {
        EXPECT_FALSE(Zelto::HyperCasual::ResolutionSettings::FromJson(refused, scene).ok()) << refused;
    }
    EXPECT_FLOAT_EQ(scene.defaultUrpDpi, 300.0f);  // a refused form changes nothing
    EXPECT_EQ(scene.minVmin, 600);
}

TEST(SystemServiceResolution, SceneFieldsOfTheHub) {
    HubWorld w;
    // The registry finds the component type by the name used in scenes, so renaming the type or
    // one of these fields there breaks this lookup.
    const eng::ComponentTypeInfo* info = eng::ComponentRegistry::Instance().Find("SystemService");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->FindField("soundManager"));
    ASSERT_TRUE(info->FindField("reviewRequestTimeInSeconds"));
    const eng::FieldInfo* settings = info->FindField("resolutionSettings");
    ASSERT_TRUE(settings && settings->customLoad);
    // The custom loader writes straight into the given hub and tells by its result whether the
    // text was accepted. An array is refused because the settings have to be an object.
    EXPECT_TRUE(settings->customLoad(*w.hub, R"({"minVmin": 720})"));
    EXPECT_EQ(w.hub->resolutionSettings.minVmin, 720);
    EXPECT_FALSE(settings->customLoad(*w.hub, "[]"));
}
