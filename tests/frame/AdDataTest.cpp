// Interstitial pacing: the gap is strictly longer than the duration, and every slot end restarts it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "frame/AdData.h"

namespace {

// A wall clock the test sets by hand.
class HandClock final : public eng::Clock {
public:
    explicit HandClock(double* now) : _now(now) {}
    double UtcNow() const override { return *_now; }
    double Realtime() const override { return *_now; }

private:
    double* _now;
};

class AdDataTest : public ::testing::Test {
protected:
    // The clock reads now through a pointer, so assigning to that field moves the engine's time.
    // Because now is declared before engine, it outlives the engine that holds the clock.
    AdDataTest() { engine.SetClock(std::make_unique<HandClock>(&now)); }
    double now = 1700000000.0;
    eng::Engine engine;
};

TEST_F(AdDataTest, SlotOpensOnlyWhenMoreThanTheDurationHasPassed) {
    AdData ad(&engine);
    const double start = now;
    // Elapsed times count from the creation of ad, which already starts a gap: at 0.0 the slot is
    // closed.
    const std::pair<double, bool> cases[] = {{0.0, false}, {29.9, false}, {30.0, false}, {30.001, true}, {600.0, true}};
    for (const auto& [elapsed, show] : cases) {
        SCOPED_TRACE(elapsed);
        now = start + elapsed;
        EXPECT_EQ(ad.IsShowInterstitial(), show);
    }
}

TEST_F(AdDataTest, EitherAdEndRestartsTheGap) {
    for (bool interstitial : {true, false}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded");
        AdData ad(&engine);
        now += 45.0;
        ASSERT_TRUE(ad.IsShowInterstitial());
        if (interstitial)
            ad.OnInterstitialAdEnd();
        else
            ad.OnRewardedAdEnd();
        EXPECT_FALSE(ad.IsShowInterstitial());
        // This is 75 s after ad was created but only 30 s after the end was reported, so a slot
        // still closed here proves that the gap was restarted.
        now += 30.0;
        EXPECT_FALSE(ad.IsShowInterstitial());
        now += 0.5;
        EXPECT_TRUE(ad.IsShowInterstitial());
    }
}

}  // namespace
