// Zelto::MaxSdkWrapperBase: a small interface over the three ad units (interstitial, rewarded,
// banner) with a table of callbacks. MaxSdkWrapper goes through the mediation SDK; MaxSdkWrapperDummy
// simulates ads on screen, with random failures, for runs without the SDK. Nothing in this game
// creates either (the ad service and the mediation start-up call the SDK directly); they serve other
// callers. The owner calls Update() once per frame.
#pragma once
#include <functional>
#include <optional>

namespace Zelto {

class MaxSdkWrapperBase {
public:
    // Copied into each wrapper; every handler is optional. Revenue handlers get the revenue (USD).
    struct Callbacks {
        std::function<void()> OnBannerLoaded;
        std::function<void()> OnBannerClicked;
        std::function<void(double)> OnBannerRevenuePaid;
        std::function<void()> OnInterstitialLoadFailed;
        std::function<void()> OnInterstitialFailedToDisplay;
        std::function<void()> OnInterstitialDisplayed;
        std::function<void()> OnInterstitialClicked;
        std::function<void()> OnInterstitialHidden;
        std::function<void(double)> OnInterstitialRevenuePaid;
        std::function<void()> OnRewardedLoadFailed;
        std::function<void()> OnRewardedFailedToDisplay;
        std::function<void()> OnRewardedDisplayed;
        std::function<void()> OnRewardedClicked;
        std::function<void()> OnRewardedReceivedReward;
        std::function<void()> OnRewardedHidden;
        std::function<void(double)> OnRewardedRevenuePaid;
    };

    explicit MaxSdkWrapperBase(Callbacks c) : callbacks(std::move(c)) {}
    virtual ~MaxSdkWrapperBase() = default;

    Callbacks callbacks;

    virtual void Start() = 0;
    // What the result means is each wrapper's own (the dummy says true, the SDK wrapper false).
    virtual bool StartBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool SdkReady() = 0;
    virtual std::optional<bool> NeedsGdprConsent() const = 0;
    virtual bool InterstitialReady() const = 0;
    virtual bool RewardedReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void Update() {}
    virtual void ShowMediationDebugger() {}

protected:
    template <class F, class... A>
    static void Call(const F& f, A... a) {
        if (f) f(a...);
    }
};

}  // namespace Zelto
