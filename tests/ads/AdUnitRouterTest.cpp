// The unit router under the mediation callbacks: each event reaches only the handlers of its own
// unit and format, whatever else is routed.
#include "ads/AdUnitRouter.h"

#include <gtest/gtest.h>

#include "AdWorld.h"
#include "sdk/MediationStandIn.h"

using Zelto::AdFormat;
using Zelto::AdUnitRouter;

namespace {

// Counts what reached one route.
struct Seen {
    int loadFailed = 0, displayFailed = 0, hidden = 0, revenue = 0, rewards = 0;
    // The lambdas capture this, so a Seen must outlive the events sent to its routes. Handlers
    // taken from one Seen go on counting into that one, even if it is copied.
    AdUnitRouter::Handlers Handlers() {
        AdUnitRouter::Handlers h;
        h.loadFailed = [this](const sdk::ErrorInfo&) { ++loadFailed; };
        h.displayFailed = [this](const sdk::ErrorInfo&, const sdk::AdInfo&) { ++displayFailed; };
        h.hidden = [this](const sdk::AdInfo&) { ++hidden; };
        h.revenuePaid = [this](const sdk::AdInfo&) { ++revenue; };
        h.rewardReceived = [this](const sdk::Reward&, const sdk::AdInfo&) { ++rewards; };
        return h;
    }
};

TEST(AdUnitRouter, AnEventReachesOnlyItsUnitAndFormat) {
    adtest::AdWorld w;
    sdk::MediationSdk& max = w.max();
    AdUnitRouter router(&max);
    Seen inter, rewarded, banner;
    router.Route(AdFormat::Interstitial, "a1", inter.Handlers());
    router.Route(AdFormat::Rewarded, "a1", rewarded.Handlers());  // the same id in another format
    router.Route(AdFormat::Banner, "c1", banner.Handlers());

    // Empty arguments are enough throughout, because the handlers count calls and ignore what they
    // are given.
    max.interstitial.onAdHidden("a1", {});
    max.interstitial.onAdHidden("zz", {});  // nobody's unit
    max.rewarded.onAdLoadFailed("a1", {});
    max.rewarded.onAdDisplayFailed("a1", {}, {});
    max.onRewardedAdReceivedReward("a1", {}, {});
    max.onRewardedAdReceivedReward("c1", {}, {});  // a banner's id: not a rewarded unit
    max.banner.onAdRevenuePaid("c1", {});
    // "c1" is routed only as a banner, so this event must be dropped: banner.revenue ends at 1,
    // not 2.
    max.interstitial.onAdRevenuePaid("c1", {});

    EXPECT_EQ(inter.hidden, 1);
    // No counter can go below zero, so a sum of 0 proves that each one is 0.
    EXPECT_EQ(inter.loadFailed + inter.displayFailed + inter.revenue + inter.rewards, 0);
    // The interstitial "a1" was hidden once; a router that matched on the id alone would give 1
    // here.
    EXPECT_EQ(rewarded.hidden, 0);
    EXPECT_EQ(rewarded.loadFailed, 1);
    EXPECT_EQ(rewarded.displayFailed, 1);
    EXPECT_EQ(rewarded.rewards, 1);
    EXPECT_EQ(banner.revenue, 1);
    EXPECT_EQ(banner.hidden + banner.rewards, 0);
}

TEST(AdUnitRouter, ARouteReplacesTheUnitsHandlersAndResetForgetsThemAll) {
    adtest::AdWorld w;
    sdk::MediationSdk& max = w.max();
    AdUnitRouter router(&max);
    Seen first, second;
    router.Route(AdFormat::Interstitial, "a1", first.Handlers());
    router.Route(AdFormat::Interstitial, "a1", second.Handlers());
    max.interstitial.onAdHidden("a1", {});
    EXPECT_EQ(first.hidden, 0);
    EXPECT_EQ(second.hidden, 1);

    // The count of 1 from before must not move, so a route made earlier may not survive the reset.
    router.Reset(&max);
    max.interstitial.onAdHidden("a1", {});
    EXPECT_EQ(second.hidden, 1);

    AdUnitRouter none;  // no SDK: routes go nowhere
    none.Route(AdFormat::Interstitial, "a1", first.Handlers());
    max.interstitial.onAdHidden("a1", {});
    // first was replaced before any event was sent, so it still stands at 0 and a count here could
    // come only from none.
    EXPECT_EQ(first.hidden, 0);
}

}  // namespace
