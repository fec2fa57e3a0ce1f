// Zelto::HyperCasual::FullScreenAdSlot: one full-screen ad unit (interstitial or rewarded) of the ad
// service: loads it (the first load through header bidding when the unit has a bid slot), retries
// failed loads after 2^min(n, 6) seconds, polls the load state, shows it, and turns its revenue and
// impressions into analytics events. Both slots of a service share one Screen: one ad is open at a
// time.
//
// Load timer: above 1e10 Ready; between 0 and 1e10 Queued (seconds until the request); from -1e10
// to 0 Loading; at most -1e10 Idle.
#pragma once
#include <functional>
#include <limits>
#include <string>

#include "ads/AdUnitRouter.h"
#include "engine/core/AnswerGuard.h"

namespace eng {
class Platform;
}
namespace sdk {
class HeaderBiddingSdk;
class MediationSdk;
struct AdInfo;
}  // namespace sdk
namespace Zelto {
class FirebaseWrapper;
}

namespace Zelto::HyperCasual {

class FullScreenAdSlot {
public:
    static constexpr float kReady = std::numeric_limits<float>::max();
    static constexpr float kIdle = std::numeric_limits<float>::lowest();
    static constexpr float kQueueNow = 0.001f;

    // What the two slots of one service share.
    struct Screen {
        bool playing = false;
        bool lastAdShown = false;
    };
    // What a slot works with, set once the mediation SDK is up.
    struct Setup {
        sdk::MediationSdk* mediation = nullptr;
        sdk::HeaderBiddingSdk* headerBidding = nullptr;
        eng::Platform* platform = nullptr;  // null: always online
        Zelto::FirebaseWrapper* firebase = nullptr;
        std::string unit;
        std::string bidSlot;  // the header-bidding slot of the first load; empty: none
    };

    FullScreenAdSlot(AdFormat format, Screen& screen) : _format(format), _screen(screen) {}

    float loadTimer = 0.0f;
    int loadFailCount = 0;
    bool isFirstLoad = true;

    // Routes the unit's events here; `onEnd` is what the service does when the ad has closed or
    // could not be shown (it ends in End()).
    void Attach(Setup setup, AdUnitRouter& router, std::function<void()> onEnd);
    const std::string& unit() const { return _setup.unit; }
    bool rewardReceived() const { return _rewardReceived; }

    bool Ready() const { return loadTimer > 1e10f; }
    bool Queued() const { return loadTimer > -1e10f && loadTimer < 1e10f; }
    bool Loading() const { return loadTimer > -1e10f && loadTimer <= 0.0f; }

    // A queued load counts down by `dt` and goes out at 0.
    void CountDown(float dt);
    // A loading unit that the SDK reports ready becomes Ready.
    void Poll();
    // Queues a load now unless one is loading or ready ("LoadRewarded: ..." is logged).
    void Request();
    // Shows the ready ad: marks the screen playing (the caller waits until it is not).
    void Show();
    // The ad has closed or failed to show: the interstitial queues its next load at once, the
    // rewarded one only when it paid no reward.
    void End();
    // Before a show: a rewarded ad has paid no reward yet.
    void BeforeShow() {
        if (_format == AdFormat::Rewarded) _rewardReceived = false;
    }
    // The analytics event of a show asked for while nothing is loaded; null: none.
    const char* NotReadyEvent() const {
        return _format == AdFormat::Interstitial ? "ze_interstitial_not_ready" : nullptr;
    }

    // "ze_revenue" (revenue above 0 only) and "ad_impression" for one paid impression.
    static void SendRevenueEvents(Zelto::FirebaseWrapper* firebase, const char* placement, const sdk::AdInfo& ad);

private:
    const char* Name() const { return _format == AdFormat::Interstitial ? "Interstitial" : "Rewarded"; }
    const char* Placement() const { return _format == AdFormat::Interstitial ? "interstitial" : "rewarded"; }
    void Load();
    void LoadFromSdk();
    void OnLoadFailed();
    void OnHidden();
    void OnDisplayFailed();
    void OnRevenuePaid(const sdk::AdInfo& ad);
    void SetExtraParameter(const std::string& key, const std::string& value);

    AdFormat _format;
    Screen& _screen;
    Setup _setup;
    std::function<void()> _onEnd;
    bool _rewardReceived = false;
    eng::AnswerGuard _answers;  // bid answers reach the slot only while it lives
};

}  // namespace Zelto::HyperCasual
