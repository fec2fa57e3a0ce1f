// Zelto::MaxSdkWrapper: MaxSdkWrapperBase over the mediation SDK. An empty SDK key logs
// "MaxSdkWrapper: key is empty." and leaves the SDK alone (the wrapper then counts as initialised
// with no unit set up). Revenue handlers are called only for a revenue above 0.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/AdUnitRouter.h"
#include "ads/MaxSdkWrapperBase.h"
#include "engine/core/Signal.h"

namespace sdk {
class MediationSdk;
}

namespace Zelto {

class MaxSdkWrapper final : public MaxSdkWrapperBase {
public:
    // `sdk`: the mediation SDK (null: no ads).
    MaxSdkWrapper(Callbacks callbacks, const std::string& sdkKey, std::string interstitialUnitId,
                  std::string rewardedUnitId, std::string bannerUnitId, sdk::MediationSdk* sdk = nullptr);

    bool sdkInitialized = false;
    bool interstitialInitialized = false;
    bool rewardedInitialized = false;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::optional<bool> needsConsentDialog;

    void Start() override;
    bool StartBanner() override;
    void HideBanner() override;
    bool SdkReady() override { return sdkInitialized; }
    std::optional<bool> NeedsGdprConsent() const override { return needsConsentDialog; }
    bool InterstitialReady() const override;
    bool RewardedReady() const override;
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void ShowMediationDebugger() override;

private:
    // Routes one full-screen unit's events to its handlers of the table.
    void SetUp(AdFormat format);

    sdk::MediationSdk* _sdk;
    AdUnitRouter _router;
    std::vector<eng::Connection> _subscriptions;
};

}  // namespace Zelto
