// sdk::MediationSdk: the operations and callbacks the game uses of the ad-mediation SDK. It loads
// and shows full-screen (interstitial, rewarded) and banner ads for ad units named by id texts and
// reports on the main thread through its signals (each subscriber is called). The stand-in that
// implements it is MediationStandIn.
//
//   sdk.interstitial.onAdLoadFailed.Connect([](const std::string& unit, const ErrorInfo& e) { ... });
//   sdk.LoadInterstitial(unit);          // later: onAdLoadFailed, or IsInterstitialReady(unit) turns true
//   sdk.ShowInterstitial(unit);          // later: onAdDisplayed ... onAdHidden, or onAdDisplayFailed
#pragma once
#include <string>

#include "engine/core/Signal.h"

namespace sdk {

enum class ConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };
const char* ConsentFlowUserGeographyName(ConsentFlowUserGeography g);

struct SdkConfiguration {
    std::string countryCode;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

// What the SDK tells about one ad (the fields the game reads).
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // US dollars for this impression
};

struct ErrorInfo {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter };

class MediationSdk {
public:
    struct FullScreenCallbacks {
        eng::Signal<const std::string&, const ErrorInfo&> onAdLoadFailed;
        eng::Signal<const std::string&, const AdInfo&> onAdLoaded;
        eng::Signal<const std::string&, const ErrorInfo&, const AdInfo&> onAdDisplayFailed;
        eng::Signal<const std::string&, const AdInfo&> onAdDisplayed;
        eng::Signal<const std::string&, const AdInfo&> onAdClicked;
        eng::Signal<const std::string&, const AdInfo&> onAdHidden;
        eng::Signal<const std::string&, const AdInfo&> onAdRevenuePaid;
    };
    struct BannerCallbacks {
        eng::Signal<const std::string&, const AdInfo&> onAdLoaded;
        eng::Signal<const std::string&, const AdInfo&> onAdClicked;
        eng::Signal<const std::string&, const AdInfo&> onAdRevenuePaid;
    };

    virtual ~MediationSdk() = default;

    // Starts the SDK (it keeps its own key); onSdkInitialized follows once.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual void LoadRewarded(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual bool IsRewardedReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void ShowRewarded(const std::string& unit) = 0;
    // Attaches a header-bidding result to that unit's next load.
    virtual void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) = 0;
    virtual void SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                                const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) = 0;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void ShowMediationDebugger() = 0;

    eng::Signal<const SdkConfiguration&> onSdkInitialized;
    FullScreenCallbacks interstitial;
    FullScreenCallbacks rewarded;
    eng::Signal<const std::string&, const Reward&, const AdInfo&> onRewardedAdReceivedReward;
    BannerCallbacks banner;
};

}  // namespace sdk
