// The simulated audio-ad networks: their settings in the SDK settings file, the fill schedule
// (first fill, fill rate, no fill offline, refill after an ad), failures and clicks, and the
// engine system that steps them and takes --seed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/ui/EventSystem.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkSystem.h"

namespace {

// Checks simulated ad networks from the parsing of their settings, through the fill schedule, to
// playback, clicks and the on-screen icon. The settings built here have short, fixed times, so the
// tests can work out how many frames each stage needs. Where a test steps a network by hand, it
// ticks the dispatcher first and the network after it, since callbacks arrive through the
// dispatcher. Draws come from a seeded generator, which makes fills and prices repeatable.
sdk::AudioAdNetworkSettings Quick() {
    sdk::AudioAdNetworkSettings s;
    s.initLatencyFrames = 1;
    s.answerLatencyFrames = 1;
    s.firstFillSeconds = 1.0;
    // Equal bounds leave no spread, so a refill takes exactly 2 seconds whatever the generator
    // draws. The ad length is fixed the same way.
    s.refillSecondsMin = s.refillSecondsMax = 2.0;
    s.fillRate = 1.0;
    s.ecpmMin = 2.0;
    s.ecpmMax = 6.0;
    s.adSecondsMin = s.adSecondsMax = 1.0;
    s.showFailureRate = 0.0;
    s.clickRate = 0.0;
    return s;
}

TEST(AudioAdSettings, ReadFromTheSdkSettingsWithErrorsNamingTheKey) {
    // Keys left out of the text keep their defaults, as the check on adSecondsMin shows.
    auto c = sdk::SdkConfig::FromJson(R"({"audioAds": {"odeeo": {"firstFillSeconds": 3, "fillRate": 0.5,
        "reportsEcpm": false}, "audiomob": {"initFails": true, "ecpmMin": 1, "ecpmMax": 2}}})", "t.json");
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->audioAds.odeeo.firstFillSeconds, 3.0);
    EXPECT_EQ(c->audioAds.odeeo.fillRate, 0.5);
    // This switch exists for one network and is stored beside its settings, not in them. The bad
    // inputs below show the other network rejecting the same key as unknown.
    EXPECT_FALSE(c->audioAds.odeeoReportsEcpm);
    EXPECT_TRUE(c->audioAds.audiomob.initFails);
    EXPECT_EQ(c->audioAds.audiomob.ecpmMax, 2.0);
    EXPECT_EQ(c->audioAds.odeeo.adSecondsMin, 6.0);  // untouched default

    // The defaults fill an Odeeo ad within the first minute.
    sdk::AudioAdSettings d;
    // The latency is in frames, so it is divided by 60 to add it to the delay in seconds.
    EXPECT_LT(d.odeeo.initLatencyFrames / 60.0 + d.odeeo.firstFillSeconds, 60.0);
    EXPECT_GT(d.odeeo.fillRate, 0.5);

    struct Bad {
        const char* json;
        const char* message;
    };
    // Each text holds a single mistake: a wrong type, a misspelt key, a value out of range, or a
    // maximum below its minimum (4 against 5). Names are case sensitive, so fillrate is unknown.
    for (const Bad& b : {
             Bad{R"({"audioAds": []})", "\"audioAds\" must be an object"},
             Bad{R"({"audioAds": {"odeo": {}}})", "unknown key \"audioAds.odeo\""},
             Bad{R"({"audioAds": {"odeeo": {"fillrate": 1}}})", "unknown key \"audioAds.odeeo.fillrate\""},
             Bad{R"({"audioAds": {"audiomob": {"reportsEcpm": true}}})", "unknown key \"audioAds.audiomob.reportsEcpm\""},
             Bad{R"({"audioAds": {"odeeo": {"fillRate": 2}}})", "\"audioAds.odeeo.fillRate\" must be a number from 0 to 1"},
             Bad{R"({"audioAds": {"audiomob": {"initLatencyFrames": 1.5}}})", "\"audioAds.audiomob.initLatencyFrames\" must be a whole number"},
             Bad{R"({"audioAds": {"odeeo": {"initFails": "yes"}}})", "\"audioAds.odeeo.initFails\" must be true or false"},
             Bad{R"({"audioAds": {"odeeo": {"ecpmMin": 5, "ecpmMax": 4}}})", "\"audioAds.odeeo.ecpmMax\" is below ecpmMin"},
             Bad{R"({"audioAds": {"odeeo": 3}})", "\"audioAds.odeeo\" must be an object"},
         }) {
        SCOPED_TRACE(b.json);
        auto read = sdk::SdkConfig::FromJson(b.json, "bad.json");
        EXPECT_FALSE(read);
        const std::string& e = read.error();
        // The file name and the message are looked for separately, so text may stand between or
        // after them.
        EXPECT_NE(e.find("SDK settings bad.json: "), std::string::npos) << e;
        EXPECT_NE(e.find(b.message), std::string::npos) << e;
    }
}

TEST(AudioAdFill, FirstFillAfterItsDelayNeverOfflineAndRefillAfterTheAd) {
    sdk::AudioAdNetworkSettings s = Quick();
    eng::Random r(3);
    sdk::AudioAdFill fill(s, r);
    // Time passed before Start does not count. If these 10 seconds did, the 0.9 after Start would
    // already bring a fill.
    EXPECT_EQ(fill.Advance(10, true), sdk::AudioAdFill::Result::None);  // not started
    fill.Start();
    EXPECT_EQ(fill.Advance(0.9, true), sdk::AudioAdFill::Result::None);
    // 0.9 + 0.2 passes the first fill time of 1.0, so an attempt is made and missed. A miss costs
    // a full refill wait: the next attempt comes 2 seconds later, not as soon as the network
    // returns.
    EXPECT_EQ(fill.Advance(0.2, false), sdk::AudioAdFill::Result::Missed);  // no fill without a network
    EXPECT_EQ(fill.Advance(1.9, true), sdk::AudioAdFill::Result::None);
    EXPECT_EQ(fill.Advance(0.2, true), sdk::AudioAdFill::Result::Filled);
    EXPECT_TRUE(fill.available());
    EXPECT_GE(fill.ecpm(), 2.0);
    EXPECT_LE(fill.ecpm(), 6.0);
    EXPECT_EQ(fill.ecpm() * 100, std::round(fill.ecpm() * 100));  // whole cents
    fill.Take();
    EXPECT_FALSE(fill.available());
    EXPECT_EQ(fill.Advance(100, true), sdk::AudioAdFill::Result::None);  // nothing while shown
    // The refill wait starts here and not at Take. The 100 seconds spent while the ad was shown
    // are not credited, so 1.9 is still too early and 2.1 is enough.
    fill.Release();
    EXPECT_EQ(fill.Advance(1.9, true), sdk::AudioAdFill::Result::None);
    EXPECT_EQ(fill.Advance(0.2, true), sdk::AudioAdFill::Result::Filled);

    s.fillRate = 0.0;
    sdk::AudioAdFill never(s, r);
    never.Start();
    int misses = 0;
    for (int i = 0; i < 100; ++i) misses += never.Advance(1.0, true) == sdk::AudioAdFill::Result::Missed;
    // In steps of one second the attempts fall at 1, 3, 5 and so on up to 99, which makes 50.
    EXPECT_EQ(misses, 50);  // one attempt every refill time, none of them filled
}

// The engine's draws include 1.0 itself: a fill rate of 1 must still fill on such a draw.
TEST(AudioAdFill, AFillRateOfOneFillsEvenOnADrawOfOne) {
    sdk::AudioAdNetworkSettings s = Quick();
    s.fillRate = 1.0;
    // Without a delay the attempt is made in the first Advance, even with a step of 0. The seed
    // serves its purpose only while the fill decision takes the generator's first draw.
    s.firstFillSeconds = 0.0;
    eng::Random r(2168589);  // its first Value() is exactly 1
    sdk::AudioAdFill fill(s, r);
    fill.Start();
    // A test of draw less than rate would refuse here, as 1 is not less than 1.
    EXPECT_EQ(fill.Advance(0.0, true), sdk::AudioAdFill::Result::Filled);
}

TEST(AudioAdNetworkStandIns, FailuresAndClicksAtTheirRates) {
    eng::Engine engine;
    sdk::SdkDispatcher dispatcher;
    sdk::AudioAdNetworkSettings s = Quick();
    s.showFailureRate = 1.0;
    sdk::OdeeoStandIn failing(engine, s, true, dispatcher, 1);
    failing.CreateAudioIconAd("p");
    failing.Initialize("key");
    std::vector<std::string> reasons;
    eng::Connection c = failing.AudioCallbacks("p")->onShowFailed.Connect(
        [&](const std::string& id, sdk::OdeeoShowFailReason r, const std::string&) {
            reasons.push_back(id + " " + sdk::ShowFailReasonName(r));
        });
    // 90 frames are 1.5 seconds, enough for the start latency and the 1 second first fill.
    for (int i = 0; i < 90; ++i) {
        dispatcher.Tick();
        failing.Tick(1.0 / 60.0, true);
    }
    ASSERT_TRUE(failing.IsAdAvailable("p"));
    failing.ShowAd("p");
    // The failure is reported through the dispatcher and not inside ShowAd, so it takes these
    // ticks to arrive.
    dispatcher.Tick();
    dispatcher.Tick();
    EXPECT_EQ(reasons, std::vector<std::string>{"p PlaybackFailed"});
    EXPECT_FALSE(failing.IsAnyAudioAdPlaying());

    s = Quick();
    s.clickRate = 1.0;
    sdk::AudiomobStandIn clicking(engine, s, dispatcher, 2);
    bool ready = false;
    clicking.Initialize([&](bool ok) { ready = ok; });
    int clicks = 0, started = 0, completed = 0;
    eng::Connection a = clicking.OnAdClicked().Connect([&] { ++clicks; });
    // Each comparison adds 0 or 1, so the totals would also reveal a status reported twice.
    eng::Connection b = clicking.OnPlaybackStatusChanged().Connect([&](int, sdk::AudiomobPlaybackStatus st) {
        started += st == sdk::AudiomobPlaybackStatus::Started;
        completed += st == sdk::AudiomobPlaybackStatus::Completed;
    });
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            dispatcher.Tick();
            clicking.Tick(1.0 / 60.0, true);
        }
    };
    frames(90);
    ASSERT_TRUE(ready);
    const auto unit = sdk::AudiomobAdUnit::SkippableRectangle;
    ASSERT_TRUE(clicking.IsAdAvailable(unit));
    // Availability is kept per ad unit: one being ready says nothing about the other.
    EXPECT_FALSE(clicking.IsAdAvailable(sdk::AudiomobAdUnit::UnskippableRectangle));
    clicking.PlayAd(unit);
    EXPECT_EQ(clicking.GetAdStatus(unit), sdk::AudiomobAdStatus::Playing);
    // 70 frames are about 1.17 seconds, past the end of the 1 second ad but well short of the 2
    // second refill. The unit is therefore idle when its status is read below.
    frames(70);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(clicking.GetAdStatus(unit), sdk::AudiomobAdStatus::Idle);
    EXPECT_EQ(clicking.impressions(), 1);
}

TEST(AudioAdNetworks, TheSystemStepsBothNetworksAndTheSeedDecidesTheirDraws) {
    // Each call builds its own engine and networks, so the two seeds are the only inputs that
    // differ between calls.
    auto firstEcpm = [](uint32_t engineSeed, uint32_t configSeed) {
        eng::EngineOptions o;
        o.seed = engineSeed;
        eng::Engine engine(o);
        sdk::SdkConfig config;
        config.audioAds.odeeo = Quick();
        auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, config, "");
        // The networks take the dispatcher of the SDK system, so that system must be added first.
        auto& networks = engine.AddSystem<sdk::AudioAdNetworks>(engine, config.audioAds, sdks.dispatcher(), configSeed);
        EXPECT_EQ(engine.GetSystem<sdk::AudioAdNetworks>(), &networks);
        networks.odeeo().CreateAudioIconAd("p");
        networks.odeeo().Initialize("key");
        // -1 means that no ad has arrived yet, and the handler keeps just the first price. The
        // later check for at least 2.0 therefore also fails when nothing filled.
        double ecpm = -1;
        eng::Connection c = networks.odeeo().AudioCallbacks("p")->onAvailabilityChanged.Connect(
            [&](bool available, const sdk::OdeeoAdData& d) {
                if (available && ecpm < 0) ecpm = d.eCPM;
            });
        for (int i = 0; i < 120; ++i) engine.Frame();
        return ecpm;
    };
    const double a = firstEcpm(1, 1);
    EXPECT_GE(a, 2.0);
    EXPECT_EQ(firstEcpm(1, 1), a);
    std::set<double> seen;
    for (uint32_t seed = 1; seed <= 6; ++seed) seen.insert(firstEcpm(seed, 1));
    // Prices are whole cents, so two seeds may give the same one. More than three different values
    // out of six is enough to show that the engine seed matters while the other stays at 1.
    EXPECT_GT(seen.size(), 3u);
}

}  // namespace

namespace {

TEST(OdeeoStandInIcon, DrawnAtItsPixelsWhileTheAdPlaysAndATapOnItIsAClick) {
    eng::Engine engine;
    auto* input = &engine.AddSystem<eng::InputState>(engine);
    input->SetScreen({1080, 1920, 160.0f});
    engine.AddSystem<eng::Resources>(engine);
    engine.AddSystem<eng::EventSystem>(engine);
    sdk::SdkDispatcher dispatcher;
    sdk::OdeeoStandIn odeeo(engine, Quick(), true, dispatcher, 4);
    odeeo.CreateAudioIconAd("p");
    odeeo.SetIconSize("p", 70);
    odeeo.SetIconPosition("p", sdk::OdeeoIconPosition::TopLeft, 10, 128);
    odeeo.Initialize("key");
    int clicks = 0;
    eng::Connection c = odeeo.AudioCallbacks("p")->onClick.Connect([&] { ++clicks; });
    // The engine frame comes last, so the icon and the injected taps are processed after the
    // network has been stepped.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            dispatcher.Tick();
            odeeo.Tick(1.0 / 60.0, true);
            engine.Frame();
        }
    };
    frames(80);
    ASSERT_TRUE(odeeo.IsAdAvailable("p"));
    EXPECT_FALSE(odeeo.iconVisible());
    odeeo.ShowAd("p");
    frames(3);
    ASSERT_TRUE(odeeo.iconVisible());
    auto r = odeeo.iconRect();
    EXPECT_EQ(r.x, 10.0f);
    // The icon's rectangle measures y down from the top of the screen, unlike the tap points
    // below.
    EXPECT_EQ(r.y, 128.0f);
    EXPECT_EQ(r.w, 70.0f);
    EXPECT_EQ(r.h, 70.0f);

    input->InjectTap({500.0f, 1000.0f});  // elsewhere: not the ad's
    frames(3);
    EXPECT_EQ(clicks, 0);
    // This is the middle of the icon: x is 10 + 35 = 45 and y is 1920 - 128 - 35 = 1757.
    input->InjectTap({10.0f + 35.0f, 1920.0f - 128.0f - 35.0f});  // screen points count from the bottom
    frames(3);
    EXPECT_EQ(clicks, 1);

    frames(70);  // the one-second ad ends
    EXPECT_FALSE(odeeo.iconVisible());
    // The same point as the tap that counted, but the icon is gone with its ad, so the click total
    // must stay at 1.
    input->InjectTap({45.0f, 1757.0f});
    frames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
