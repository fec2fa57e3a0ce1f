// The simulated mediation network and header bidding: seeded fills, no fill offline, display
// failures, the overlays (ad panel, debugger), and the header-bidding modes.
#include "sdk/MediationStandIn.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "sdk/HeaderBiddingStandIn.h"

namespace {

// Wraps a simulated mediation network with its engine and dispatcher, so a test can load, show and
// close ads in simulated time. The constructor initialises the network and steps past its start
// delay, leaving it ready for loads. Load failures gather in a list, while the online flag is read
// anew through a callback, so a test can cut the connection at any moment. The header bidding test
// stands apart and ticks a dispatcher of its own.
struct Net {
    eng::Engine engine;
    sdk::SdkDispatcher dispatcher;
    bool online = true;
    // Declared after the engine, the dispatcher and the online flag because it is built from them,
    // and members are constructed in order of declaration.
    sdk::MediationStandIn max;
    std::vector<std::string> failures;

    Net(sdk::MediationSettings s, uint32_t seed)
        : max(engine, std::move(s), dispatcher, seed, [this] { return online; }),
          _c(max.interstitial.onAdLoadFailed.Connect(
              [this](const std::string&, const sdk::ErrorInfo& e) { failures.push_back(e.message); })) {
        max.InitializeSdk();
        Step(5);
    }
    // A step is 0.1 seconds by default, so 15 steps are 1.5 seconds and outlast the 1 second load
    // time used in these tests.
    void Step(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            dispatcher.Tick();
            max.Tick(dt);
        }
    }
    // Loads once and waits for the answer; true when it filled.
    bool LoadOnce(const std::string& unit) {
        size_t before = failures.size();
        max.LoadInterstitial(unit);
        // 3 seconds, three times the load time, so the answer has arrived before readiness is
        // read.
        Step(30);
        bool filled = max.IsInterstitialReady(unit);
        if (filled) {
            // Showing and closing uses up the ad. Otherwise it would still be ready at the next
            // call, and that load would look filled whatever its own draw gave.
            max.ShowInterstitial(unit);
            max.CloseAd();
            Step(3);
        }
        // A load that did not fill must have reported exactly one failure; silence or a double
        // report fails here.
        EXPECT_TRUE(filled || failures.size() == before + 1);
        return filled;
    }

private:
    // Declared last so that it is connected once the network and the failure list exist, and
    // destroyed before them.
    eng::Connection _c;
};

sdk::MediationSettings Half() {
    sdk::MediationSettings s;
    s.initDelayFrames = 1;
    s.interstitial.fillRate = 0.5;
    s.interstitial.loadSeconds = 1.0;
    // With no wait, LoadOnce can close the ad straight after showing it, without a step in
    // between.
    s.interstitial.closeAfterSeconds = 0.0;
    return s;
}

std::vector<bool> Fills(uint32_t seed, int n) {
    // A new network for each call starts the generator afresh, so the sequence depends on the seed
    // and not on earlier calls.
    Net net(Half(), seed);
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) out.push_back(net.LoadOnce("u1"));
    return out;
}

TEST(MediationStandIn, FillsFollowTheSeedAndTheFillRate) {
    std::vector<bool> a = Fills(7, 40), b = Fills(7, 40), c = Fills(8, 40);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    int filled = 0;
    for (bool f : a) filled += f ? 1 : 0;
    // At a rate of 0.5 about 20 of 40 loads fill. The bounds accept 11 to 29, so they check the
    // rate roughly while the comparisons above check the seed.
    EXPECT_GT(filled, 10);
    EXPECT_LT(filled, 30);
}

TEST(MediationStandIn, NothingFillsOfflineAndShowingWithoutAnAdFails) {
    sdk::MediationSettings s = Half();
    s.interstitial.fillRate = 1.0;
    Net net(s, 1);
    net.online = false;
    EXPECT_FALSE(net.LoadOnce("u1"));
    EXPECT_EQ(net.failures.back(), "No network connection");
    std::string displayError;
    eng::Connection c = net.max.interstitial.onAdDisplayFailed.Connect(
        [&](const std::string&, const sdk::ErrorInfo& e, const sdk::AdInfo&) { displayError = e.message; });
    // The offline load left nothing to show, so this must report a display failure and put no ad
    // on screen.
    net.max.ShowInterstitial("u1");
    net.Step(3);
    EXPECT_EQ(displayError, "Ad not ready");
    EXPECT_FALSE(net.max.AdOnScreen());
    net.online = true;
    EXPECT_TRUE(net.LoadOnce("u1"));
}

// The engine's draws include 1.0 itself; a rate of 1 must hold on such a draw. Each seed makes the
// draw that decides the case exactly 1: the fill (first draw), the display failure (fourth, after
// the two of the eCPM) or the never-closing ad (fifth).
TEST(MediationStandIn, RatesOfOneHoldEvenOnADrawOfOne) {
    struct Case {
        const char* name;
        uint32_t seed;
        double displayFailureRate, neverCloseChance;
        bool displayFails, hiddenReported;
    };
    // The expected outcomes differ by case. A normal ad closes and reports hidden; a failed
    // display never reaches the screen, so there is nothing to hide; a never-closing ad appears,
    // but reports no hidden event even after CloseAd.
    for (const Case& c : {Case{"fill", 2168589, 0, 0, false, true}, Case{"display failure", 3818977, 1, 0, true, false},
                          Case{"never close", 2283969, 0, 1, false, false}}) {
        SCOPED_TRACE(c.name);
        sdk::MediationSettings s = Half();
        s.interstitial.fillRate = 1.0;
        s.interstitial.displayFailureRate = c.displayFailureRate;
        s.interstitial.neverCloseChance = c.neverCloseChance;
        Net net(s, c.seed);
        bool displayFailed = false, hidden = false;
        eng::Connection f = net.max.interstitial.onAdDisplayFailed.Connect(
            [&](const std::string&, const sdk::ErrorInfo&, const sdk::AdInfo&) { displayFailed = true; });
        eng::Connection h = net.max.interstitial.onAdHidden.Connect([&](const std::string&, const sdk::AdInfo&) { hidden = true; });
        net.max.LoadInterstitial("u1");
        net.Step(15);
        ASSERT_TRUE(net.max.IsInterstitialReady("u1"));
        net.max.ShowInterstitial("u1");
        net.Step(3);
        EXPECT_EQ(displayFailed, c.displayFails);
        // After a display failure there is no ad to close, hence the condition.
        if (net.max.AdOnScreen()) net.max.CloseAd();
        net.Step(3);
        EXPECT_EQ(hidden, c.hiddenReported);
    }
}

TEST(MediationStandIn, TheAdPanelAndTheDebuggerShowWhatHappened) {
    sdk::MediationSettings s = Half();
    s.interstitial.fillRate = 1.0;
    s.interstitial.closeAfterSeconds = 2.0;
    s.interstitial.networkName = "Net A";
    Net net(s, 1);
    net.max.LoadInterstitial("u1");
    net.Step(15);
    ASSERT_TRUE(net.max.IsInterstitialReady("u1"));
    net.max.ShowInterstitial("u1");
    // Looked up without a step in between: ShowInterstitial puts the panel up before it returns.
    eng::SceneObject* panel = net.engine.scene().Find(sdk::MediationStandIn::kAdOverlayName);
    ASSERT_TRUE(panel && panel->activeSelf());
    auto* detail = panel->Find("Card/Detail/Text")->GetComponent<eng::Text>();
    EXPECT_NE(detail->text.find("Net A"), std::string::npos);
    EXPECT_NE(detail->text.find("u1"), std::string::npos);
    auto* countdown = panel->Find("Card/Countdown/Text")->GetComponent<eng::Text>();
    EXPECT_EQ(countdown->text, "Close in 2");
    EXPECT_FALSE(net.max.CloseButtonShown());
    // 21 steps are 2.1 seconds, just past the 2 second countdown, so the close button has to be
    // there.
    net.Step(21);
    EXPECT_TRUE(net.max.CloseButtonShown());
    net.max.CloseAd();
    EXPECT_FALSE(panel->activeSelf());

    net.online = false;
    // This second load fails offline. It explains the debugger's line below: two loads, but one
    // fill and one show, with the unit idle again.
    net.max.LoadInterstitial("u1");
    net.Step(15);
    net.max.ShowMediationDebugger();
    ASSERT_TRUE(net.max.DebuggerShown());
    auto* text = net.engine.scene().Find(std::string(sdk::MediationStandIn::kDebuggerOverlayName) + "/Card/Body/Text");
    ASSERT_TRUE(text);
    const std::string& t = text->GetComponent<eng::Text>()->text;
    EXPECT_NE(t.find("INTER  u1"), std::string::npos) << t;
    EXPECT_NE(t.find("idle, loads 2, fills 1, shows 1"), std::string::npos) << t;
    EXPECT_NE(t.find("last error: No network connection"), std::string::npos) << t;
    net.max.CloseDebugger();
    EXPECT_FALSE(net.max.DebuggerShown());
}

TEST(HeaderBiddingStandIn, Modes) {
    using Mode = sdk::HeaderBiddingSettings::Mode;
    struct Case {
        Mode mode;
        bool initialised, succeeds;
    };
    // An instance that never initialises still answers a request, with a failure, so a caller
    // waiting for its bid is not left hanging.
    for (const Case& c : {Case{Mode::Succeed, true, true}, Case{Mode::Fail, true, false},
                          Case{Mode::NeverInitialize, false, false}}) {
        sdk::SdkDispatcher d;
        sdk::HeaderBiddingSettings s;
        s.mode = c.mode;
        s.initDelayFrames = 2;
        s.latencyFrames = 3;
        sdk::HeaderBiddingStandIn aps(s, d);
        aps.Initialize("app");
        // One tick more than the start delay of 2 frames, so a missing initialisation is due to
        // the mode and not to the delay.
        for (int i = 0; i < 3; ++i) d.Tick();
        EXPECT_EQ(aps.IsInitialized(), c.initialised);
        std::string ok, bad;
        aps.LoadAd({sdk::BidRequest::Kind::Video, 320, 480, "slot"}, [&](const std::string& r) { ok = r; },
                   [&](const std::string& e) { bad = e; });
        // The latency is 3 frames: nothing may arrive in the first two ticks, and the third brings
        // the answer.
        d.Tick();
        d.Tick();
        EXPECT_TRUE(ok.empty() && bad.empty());  // answers come some frames later
        d.Tick();
        EXPECT_EQ(!ok.empty(), c.succeeds);
        // Together with the line above, this demands exactly one of the two callbacks, with a text
        // that is not empty.
        EXPECT_EQ(!bad.empty(), !c.succeeds);
    }
}

}  // namespace
