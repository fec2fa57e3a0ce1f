/*
 * Simulates the ad life cycle with timers and random draws, driven by one Update per frame. Start
 * builds the overlay, and SdkReady has to be polled until it turns true, since Update does nothing
 * before that. A load goes from None through Loading to Ready, or back to None on failure. A show
 * call only sets a request flag; Update then uses up the ready ad and runs startTimer followed by
 * endTimer. The request flag stays set while the ad is up, because the callbacks and OnClick use
 * it to tell which kind of ad is showing.
 */
#include "ads/MaxSdkWrapperDummy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Zelto {

namespace {
const eng::Color kDummyColor{1.0f, 0.0f, 0.0f, 0.5f};
}  // namespace

float MaxSdkWrapperDummy::Random01() const { return _engine.random.Value(); }

eng::SceneObject* MaxSdkWrapperDummy::Child(eng::SceneObject* parent, const char* name, eng::Vector2 min,
                                            eng::Vector2 max, eng::Vector2 pivot) const {
    eng::SceneObject* o = _engine.scene().CreateObject(name, parent);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->pivot = pivot;
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    return o;
}

void MaxSdkWrapperDummyClickHandler::OnPointerClick(eng::PointerEventData&) {
    if (parent) parent->OnClick(id);
}

const char* MaxSdkWrapperDummy::LoadStateName(LoadState s) {
    switch (s) {
        case LoadState::None: return "None";
        case LoadState::Loading: return "Loading";
        case LoadState::Ready: return "Ready";
    }
    return "None";
}

MaxSdkWrapperDummy::MaxSdkWrapperDummy(eng::Engine& engine, Callbacks c, eng::SceneObject* parent,
                                       std::optional<bool> needsConsent)
    : MaxSdkWrapperBase(std::move(c)), parentTransform(parent), _engine(engine) {
    eng::Platform* platform = engine.GetSystem<eng::Platform>();
    // When the network is unreachable the consent answer stays empty, meaning unknown. An engine
    // without a platform system counts as online.
    if (!platform || platform->network().IsReachable()) needsGdprConsent = needsConsent;
}

MaxSdkWrapperDummy::~MaxSdkWrapperDummy() {
    // The click handlers point back here: they must not outlive the wrapper.
    if (canvas) _engine.scene().Destroy(canvas->sceneObject());
}

void MaxSdkWrapperDummy::Start() {
    // A second Start keeps the existing overlay instead of stacking another on top.
    if (canvas) return;
    eng::SceneObject* root = _engine.scene().CreateObject("dummyAdCanvas", parentTransform.get());
    root->AddComponent<eng::RectTransform>();
    canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 32767;
    root->AddComponent<eng::GraphicRaycaster>();

    eng::SceneObject* ad = Child(root, "dummyAdImage", {0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f});
    image = ad->AddComponent<eng::UiImage>();
    image->color = kDummyColor;
    // The objects stay active and only the image component is switched, so the overlay is
    // invisible until an ad or banner is shown.
    image->SetEnabled(false);
    auto* adClick = ad->AddComponent<MaxSdkWrapperDummyClickHandler>();
    adClick->parent = this;
    adClick->id = regionIdMain;
    eng::SceneObject* caption = Child(ad, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f});
    auto* text = caption->AddComponent<eng::Text>();
    text->text = "Test ad";
    text->fontSize = 96;
    text->color = eng::Color::white();
    text->alignment = eng::TextAnchor::MiddleCenter;
    // The caption stretches over the whole ad image, so it is left out of raycasts to let taps
    // reach the image, which carries the click handler.
    text->raycastTarget = false;
    caption->SetActive(false);

    eng::SceneObject* banner = Child(root, "dummyBannerImage", {0, 0}, {1, 0.1f}, {0.5f, 0});
    bannerImage = banner->AddComponent<eng::UiImage>();
    bannerImage->color = kDummyColor;
    bannerImage->SetEnabled(false);
    auto* bannerClick = banner->AddComponent<MaxSdkWrapperDummyClickHandler>();
    bannerClick->parent = this;
    bannerClick->id = regionIdBanner;
}

void MaxSdkWrapperDummy::SetAdShown(bool shown) {
    if (!image) return;
    image->SetEnabled(shown);
    // The caption is a separate child object and does not follow the image component's switch. It
    // is found by name, so the name given in Start must match.
    if (eng::SceneObject* caption = image->sceneObject()->Find("Caption")) caption->SetActive(shown);
}

bool MaxSdkWrapperDummy::SdkReady() {
    // Asking is what moves the state: each call draws once, so about 100 calls are needed on
    // average. Once true it stays true and no more numbers are drawn.
    if (!sdkReady && Random01() < 0.01f) sdkReady = true;
    return sdkReady;
}

bool MaxSdkWrapperDummy::StartBanner() {
    if (bannerImage) bannerImage->SetEnabled(true);
    return true;
}

void MaxSdkWrapperDummy::HideBanner() {
    eng::Log::Info("Disable banner");
    if (bannerImage) bannerImage->SetEnabled(false);
}

void MaxSdkWrapperDummy::LoadInterstitial() {
    // Only an empty slot may load. A load under way or an ad not yet shown is kept, and the call
    // is logged as an error without any callback.
    if (interstitialLoadState != LoadState::None) {
        eng::Log::Error(std::string("MaxSdkWrapperDummy.LoadInterstitial : busy! ") + LoadStateName(interstitialLoadState));
        return;
    }
    // A draw of 0.4 gives 0.5 + 2.5 * 0.4 = 1.5 s.
    interstitialLoadTimer = 0.5f + 2.5f * Random01();
    interstitialLoadState = LoadState::Loading;
}

void MaxSdkWrapperDummy::LoadRewarded() {
    if (rewardedLoadState != LoadState::None) {
        eng::Log::Error(std::string("MaxSdkWrapperDummy.LoadRewarded : busy! ") + LoadStateName(rewardedLoadState));
        return;
    }
    rewardedLoadTimer = 0.5f + 2.5f * Random01();
    rewardedLoadState = LoadState::Loading;
}

void MaxSdkWrapperDummy::ShowInterstitial() {
    // The ad appears from a later Update, not from this call. A request made while nothing is
    // ready is dropped without a callback.
    if (InterstitialReady()) interstitialRequested = true;
}

void MaxSdkWrapperDummy::ShowRewarded() {
    if (RewardedReady()) rewardedRequested = true;
}

void MaxSdkWrapperDummy::Update() {
    if (!sdkReady) return;
    const float dt = _engine.time.unscaledDeltaTime();
    StepLoad(interstitialLoadState, interstitialLoadTimer, dt, callbacks.OnInterstitialLoadFailed,
             "Dummy Interstitial Loaded.");
    StepLoad(rewardedLoadState, rewardedLoadTimer, dt, callbacks.OnRewardedLoadFailed, "Dummy Rewarded Loaded.");
    // A positive timer means an ad is pending or on screen, so no other show can start until both
    // have run out. Loads are stepped either way, so a unit can refill while an ad is up.
    if (startTimer > 0.0f || endTimer > 0.0f) StepShownAd(dt);
    else StartRequestedShow();
}

void MaxSdkWrapperDummy::StepLoad(LoadState& state, float& timer, float dt, const std::function<void()>& failed,
                                  const char* loaded) {
    if (state != LoadState::Loading) return;
    timer -= dt;
    if (timer > 0.0f) return;
    if (Random01() < loadFailureProbability) {
        // The state is reset before the callback, so the handler may start a new load at once
        // without being turned away as busy.
        state = LoadState::None;
        Call(failed);
    } else {
        eng::Log::Info(loaded);
        state = LoadState::Ready;
    }
}

void MaxSdkWrapperDummy::StepShownAd(float dt) {
    if (startTimer > 0.0f) {
        startTimer -= dt;
        // At 0 as well: a countdown that lands exactly on 0 would otherwise never show the ad.
        if (startTimer <= 0.0f) {
            Call(interstitialRequested ? callbacks.OnInterstitialDisplayed : callbacks.OnRewardedDisplayed);
            SetAdShown(true);
        }
        // endTimer does not move until startTimer has run out, so the two delays add up: an
        // interstitial closes about 0.5 + 2 = 2.5 s after its show starts. With dt 0.2 the start
        // timer goes 0.3, 0.1, -0.1 and the ad appears on the third step.
        return;
    }
    endTimer -= dt;
    if (endTimer > 0.0f) return;
    SetAdShown(false);
    if (interstitialRequested) {
        Call(callbacks.OnInterstitialHidden);
    } else if (rewardedRequested) {
        // The reward is reported before the ad is reported hidden, so a hidden handler can already
        // know whether it was earned.
        if (Random01() < rewardAcceptProbability) Call(callbacks.OnRewardedReceivedReward);
        Call(callbacks.OnRewardedHidden);
    }
    interstitialRequested = false;
    rewardedRequested = false;
}

void MaxSdkWrapperDummy::StartRequestedShow() {
    // When both kinds are requested and ready, the interstitial goes first.
    if (interstitialRequested && interstitialLoadState == LoadState::Ready) {
        // The ad is used up whether or not it then displays, so a failed display also needs a new
        // load. Resetting before the callback lets its handler start that load.
        interstitialLoadState = LoadState::None;
        if (Random01() < displayFailureProbability) {
            Call(callbacks.OnInterstitialFailedToDisplay);
            interstitialRequested = false;
        } else {
            startTimer = 0.5f;
            endTimer = 2.0f;
        }
    } else if (rewardedRequested && rewardedLoadState == LoadState::Ready) {
        rewardedLoadState = LoadState::None;
        if (Random01() < displayFailureProbability) {
            Call(callbacks.OnRewardedFailedToDisplay);
            rewardedRequested = false;
        } else {
            // With forSkip the whole rewarded ad takes about 0.2 s instead of 3 s; the reward draw
            // is unchanged.
            startTimer = forSkip ? 0.1f : 1.0f;
            endTimer = forSkip ? 0.1f : 2.0f;
        }
    }
}

void MaxSdkWrapperDummy::OnClick(int id) {
    if (id == regionIdMain) {
        // The click belongs to whichever request is active; a tap on the ad area with neither flag
        // set does nothing.
        if (interstitialRequested) Call(callbacks.OnInterstitialClicked);
        else if (rewardedRequested) Call(callbacks.OnRewardedClicked);
    } else if (id == regionIdBanner) {
        Call(callbacks.OnBannerClicked);
    }
}

}  // namespace Zelto
