// Zelto::MaxSdkWrapperDummy: MaxSdkWrapperBase without any SDK: ads are simulated on an overlay of
// its own ("dummyAdCanvas" under the given parent) with random load and display failures. The SDK
// counts as ready only once a query hits a 1 % chance; before that Update() does nothing. A load
// takes 0.5 to 3 s and fails 5 % of the time; a shown interstitial appears after 0.5 s and closes
// after 2 s more, a rewarded one after 1 s and 2 s, paying its reward 95 % of the time. The ad
// image carries a "Test ad" caption so that a person sees what it is.
#pragma once
#include <optional>
#include <string>

#include "ads/MaxSdkWrapperBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Engine;
class SceneObject;
class UiImage;
class Canvas;
}  // namespace eng

namespace Zelto {

class MaxSdkWrapperDummy;

// On each overlay image: a tap calls OnClick of the dummy with the image's id.
class MaxSdkWrapperDummyClickHandler : public eng::Component, public eng::IPointerClickHandler {
public:
    MaxSdkWrapperDummy* parent = nullptr;
    int id = 0;
    void OnPointerClick(eng::PointerEventData& e) override;
};

class MaxSdkWrapperDummy final : public MaxSdkWrapperBase {
public:
    enum class LoadState { None = 0, Loading = 1, Ready = 2 };
    static const char* LoadStateName(LoadState s);

    static constexpr int regionIdMain = 0;
    static constexpr int regionIdBanner = 1;
    static constexpr float loadFailureProbability = 0.05f;
    static constexpr float displayFailureProbability = 0.05f;
    static constexpr float rewardAcceptProbability = 0.95f;

    // Runs in `engine` (its clock, random numbers, scene and network state).
    MaxSdkWrapperDummy(eng::Engine& engine, Callbacks callbacks, eng::SceneObject* parentTransform,
                       std::optional<bool> needsConsent);
    ~MaxSdkWrapperDummy() override;

    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::UiImage> bannerImage;
    std::optional<bool> needsGdprConsent;
    eng::Ref<eng::SceneObject> parentTransform;
    LoadState interstitialLoadState = LoadState::None;
    LoadState rewardedLoadState = LoadState::None;
    float interstitialLoadTimer = 0.0f;
    float rewardedLoadTimer = 0.0f;
    bool interstitialRequested = false;
    bool rewardedRequested = false;
    float startTimer = 0.0f;
    float endTimer = 0.0f;
    bool forSkip = false;
    bool sdkReady = false;

    void Start() override;
    bool StartBanner() override;
    void HideBanner() override;
    bool SdkReady() override;
    std::optional<bool> NeedsGdprConsent() const override { return needsGdprConsent; }
    bool InterstitialReady() const override { return interstitialLoadState == LoadState::Ready; }
    bool RewardedReady() const override { return rewardedLoadState == LoadState::Ready; }
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void Update() override;
    void OnClick(int id);

private:
    void SetAdShown(bool shown);
    // A loading unit's countdown; at 0 it is ready or (5 %) failed.
    void StepLoad(LoadState& state, float& timer, float dt, const std::function<void()>& failed, const char* loaded);
    // The ad on screen: it appears when startTimer runs out and closes when endTimer does.
    void StepShownAd(float dt);
    // A requested show of a ready unit: fails (5 %) or starts the two timers.
    void StartRequestedShow();
    float Random01() const;
    eng::SceneObject* Child(eng::SceneObject* parent, const char* name, eng::Vector2 min, eng::Vector2 max,
                            eng::Vector2 pivot) const;

    eng::Engine& _engine;
};

}  // namespace Zelto
