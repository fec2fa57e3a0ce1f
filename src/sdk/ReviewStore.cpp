/*
 * Plays the part of an in-app review store: a request yields a flow id, and launching that flow
 * shows a panel until it is clicked or times out. Both operations return a shared object at once
 * and finish it some frames later through the dispatcher. `_open` holds the launch in progress
 * from the call until the panel closes, which limits the store to one flow at a time.
 * ReviewManager forwards to a store, or answers by itself when it has none.
 */
#include "sdk/ReviewStore.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/SdkOverlay.h"

namespace sdk {

namespace {

eng::SceneObject* Label(eng::SceneObject* parent, const char* name, std::string text, int size, eng::Color color,
                        eng::Vector2 pos, eng::Vector2 box) {
    eng::SceneObject* o = SdkOverlay::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    auto* t = o->AddComponent<eng::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = eng::TextAnchor::MiddleCenter;
    // Labels take no taps, so a tap on the text is left to what lies behind it.
    t->raycastTarget = false;
    return o;
}

}  // namespace

ReviewStore::ReviewStore(eng::Engine& engine, ReviewSettings settings, SdkDispatcher& dispatcher)
    : _engine(engine), _settings(settings), _dispatcher(dispatcher) {}

// Withdraws the post that opens the panel, which holds a raw `this`. The posts that finish an
// operation hold just the shared object and do not need the store.
ReviewStore::~ReviewStore() { _dispatcher.Forget(this); }

std::shared_ptr<ReviewFlowRequest> ReviewStore::RequestReviewFlow() {
    ++_requests;
    auto op = std::make_shared<ReviewFlowRequest>();
    eng::Platform* platform = _engine.GetSystem<eng::Platform>();
    ReviewErrorCode error = _settings.requestError;
    // A configured error wins over the network test. Reachability is read now, at the request, not
    // when the answer arrives.
    if (error == ReviewErrorCode::NoError && platform && !platform->network().IsReachable())
        error = ReviewErrorCode::NetworkError;
    int flow = _nextFlow++;
    _dispatcher.Post(_settings.requestLatencyFrames, [op, error, flow] {
        // A failed request hands out a default ReviewInfo in place of the flow number, though that
        // number is used up either way.
        op->Finish(error, error == ReviewErrorCode::NoError ? ReviewInfo{flow} : ReviewInfo{});
    });
    return op;
}

std::shared_ptr<ReviewLaunch> ReviewStore::LaunchReviewFlow(const ReviewInfo& info) {
    ++_launches;
    auto op = std::make_shared<ReviewLaunch>();
    // A flow id of zero or less fails with ErrorLaunchingFlow, whatever `launchError` says.
    ReviewErrorCode error = info.flowId <= 0 ? ReviewErrorCode::ErrorLaunchingFlow : _settings.launchError;
    if (error != ReviewErrorCode::NoError || _open) {
        // One flow at a time: a second launch while the panel is open fails as the store does.
        if (error == ReviewErrorCode::NoError) error = ReviewErrorCode::ErrorLaunchingFlow;
        _dispatcher.Post(_settings.launchLatencyFrames, [op, error] { op->Finish(error); });
        return op;
    }
    // Taken before the panel exists, so a second launch during the latency is refused as well.
    _open = op;
    _dispatcher.Post(this, _settings.launchLatencyFrames, [this, op] {
        // Opens the panel just for the launch that still holds the slot.
        if (_open == op) OpenPanel();
    });
    return op;
}

eng::SceneObject* ReviewStore::panel() const { return _panel.get(); }

void ReviewStore::OpenPanel() {
    // Over the game and the service layer's own screens.
    eng::SceneObject* root = SdkOverlay::CreateCanvas(_engine.scene(), "StoreReviewPanel", 1000);

    // The whole screen is the close button: the store's sheet goes away on any tap outside too.
    eng::SceneObject* backdrop = SdkOverlay::CreateRect(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SdkOverlay::AddImage(backdrop, {0.0f, 0.0f, 0.0f, 0.55f}, true);
    backdrop->tag = kAutoplayCloseTag;
    auto* button = backdrop->AddComponent<eng::Button>();
    // The connection is kept in a member so that it lives on after this method returns.
    _closeConnection = button->onClick.Connect([this] { ClosePanel(); });

    eng::SceneObject* sheet =
        SdkOverlay::CreateRect(root, "Sheet", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 620});
    SdkOverlay::AddImage(sheet, eng::Color::white(), false)->sprite = eng::ResourcePath{"Sprites/UI/Panel"};
    const eng::Color ink{0.18f, 0.20f, 0.25f, 1.0f};
    Label(sheet, "Title", "Rate this game", 68, ink, {0, 190}, {800, 110});
    Label(sheet, "Stars", "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", 110,
          {1.0f, 0.76f, 0.18f, 1.0f}, {0, 40}, {800, 150});
    eng::Platform* platform = _engine.GetSystem<eng::Platform>();
    const std::string product = platform ? platform->info().productName : eng::PlatformInfo::kProductName;
    Label(sheet, "Body", "Enjoying " + product + "?\nTell others in the store.", 40, ink, {0, -110}, {800, 120});
    Label(sheet, "Hint", "Tap to close", 34, {0.45f, 0.48f, 0.55f, 1.0f}, {0, -240}, {800, 60});

    _panel = root;
    // Restarted for each panel, or the frames of an earlier one would count towards this
    // auto-close.
    _openFrames = 0;
    eng::Log::Info("[ReviewStore] review panel opened");
}

void ReviewStore::ClosePanel() {
    // A second close, such as a click after the auto-close, finds no launch and does nothing.
    if (!_open) return;
    // Moved to a local, so the slot is free at once: a new launch can start while this one still
    // waits out `closeLatencyFrames`.
    std::shared_ptr<ReviewLaunch> op = std::move(_open);
    _open.reset();
    if (_panel) _engine.scene().Destroy(_panel.get());
    _panel = nullptr;
    eng::Log::Info("[ReviewStore] review panel closed");
    // The result is NoError for a click and for a timeout alike; the caller cannot tell whether
    // the player rated.
    _dispatcher.Post(_settings.closeLatencyFrames, [op] { op->Finish(ReviewErrorCode::NoError); });
}

void ReviewStore::CollectEvents() {
    // Frames are counted only while a panel is up and auto-close is on. With `autoCloseFrames` at
    // 3, the third call after opening closes it.
    if (_panel && _settings.autoCloseFrames > 0 && ++_openFrames >= _settings.autoCloseFrames) ClosePanel();
}

std::shared_ptr<ReviewFlowRequest> ReviewManager::RequestReviewFlow() {
    if (_store) return _store->RequestReviewFlow();
    auto op = std::make_shared<ReviewFlowRequest>();
    // Without a store there is no latency: the operation is already finished when the caller
    // receives it.
    op->Finish(ReviewErrorCode::PlayStoreNotFound);
    return op;
}

std::shared_ptr<ReviewLaunch> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    if (_store) return _store->LaunchReviewFlow(info);
    auto op = std::make_shared<ReviewLaunch>();
    op->Finish(ReviewErrorCode::PlayStoreNotFound);
    return op;
}

}  // namespace sdk
