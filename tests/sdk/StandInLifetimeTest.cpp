// A stand-in that goes while its answers are on their way takes them with it: nothing of it runs
// after its destructor, and the dispatcher holds none of its posts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "sdk/AudiomobStandIn.h"
#include "sdk/HeaderBiddingStandIn.h"
#include "sdk/MediationStandIn.h"
#include "sdk/OdeeoStandIn.h"
#include "sdk/ReviewStore.h"

namespace {

struct World {
    eng::Engine engine;
    sdk::SdkDispatcher dispatcher;
    int calls = 0;
};

// Builds a stand-in, asks it for something that answers later, and returns it to be dropped.
using Asker = std::function<std::shared_ptr<void>(World&)>;

TEST(StandInLifetime, PendingAnswersGoWithTheStandIn) {
    struct Case {
        const char* name;
        Asker ask;
    };
    const Case cases[] = {
        {"header bidding",
         [](World& w) {
             auto s = std::make_shared<sdk::HeaderBiddingStandIn>(sdk::HeaderBiddingSettings{}, w.dispatcher);
             s->Initialize("app");
             auto count = [&w](const std::string&) { ++w.calls; };
             s->LoadAd(sdk::BidRequest{}, count, count);
             return s;
         }},
        {"mediation",
         [](World& w) {
             auto s = std::make_shared<sdk::MediationStandIn>(w.engine, sdk::MediationSettings{}, w.dispatcher, 1u);
             s->InitializeSdk();
             return s;
         }},
        {"odeeo",
         [](World& w) {
             auto s = std::make_shared<sdk::OdeeoStandIn>(w.engine, sdk::AudioAdNetworkSettings{}, true, w.dispatcher,
                                                          1u);
             s->Initialize("key");
             return s;
         }},
        {"audiomob",
         [](World& w) {
             auto s = std::make_shared<sdk::AudiomobStandIn>(w.engine, sdk::AudioAdNetworkSettings{}, w.dispatcher, 1u);
             s->Initialize([&w](bool) { ++w.calls; });
             return s;
         }},
        {"review store",
         [](World& w) {
             auto s = std::make_shared<sdk::ReviewStore>(w.engine, sdk::ReviewSettings{}, w.dispatcher);
             (void)s->LaunchReviewFlow(sdk::ReviewInfo{1});
             return s;
         }},
    };
    for (const Case& c : cases) {
        World w;
        std::shared_ptr<void> standIn = c.ask(w);
        ASSERT_GT(w.dispatcher.Pending(), 0u) << c.name;
        standIn.reset();
        EXPECT_EQ(w.dispatcher.Pending(), 0u) << c.name;
        for (int i = 0; i < 200; ++i) w.dispatcher.Tick();
        EXPECT_EQ(w.calls, 0) << c.name;
    }
}

}  // namespace
