// sdk::ReviewStore: the simulated in-app review store of the engine it is added to, and
// ReviewManager, the handle a caller creates to talk to it. A review goes in two asynchronous operations, each waited
// for frame by frame: request a review flow (which yields an error code and, without error, a
// review info), then launch the flow with that info (which yields an error code). Answers come on
// the main thread a few frames later through the SDK dispatcher; failures come from the
// "storeReview" settings, and a request without network fails with NetworkError.
//
// While a launched flow is open the store draws its "Rate this game" panel over everything (a
// canvas of its own); a click anywhere on it closes it, and the launch finishes a few frames later.
// The panel's close button carries the tag kAutoplayCloseTag, so unattended runs close it through
// the same pointer path as a person.
//
//   sdk::ReviewManager manager(engine.GetSystem<sdk::ReviewStore>());
//   auto request = manager.RequestReviewFlow();
//   while (!request->IsDone()) co_yield nullptr;
#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "sdk/ReviewSettings.h"
#include "sdk/SdkDispatcher.h"

namespace eng {
class SceneObject;
}

namespace sdk {

// What a finished review-flow request hands to the launch.
struct ReviewInfo {
    int flowId = 0;
};

// One asynchronous operation of the store; `result` is set only for a request without error.
template <class T>
class ReviewOperation {
public:
    bool IsDone() const { return _done; }
    ReviewErrorCode Error() const { return _error; }
    const T& GetResult() const { return _result; }

    void Finish(ReviewErrorCode error, T result = {}) {
        _done = true;
        _error = error;
        _result = std::move(result);
    }

private:
    bool _done = false;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    T _result{};
};

struct Nothing {};
using ReviewFlowRequest = ReviewOperation<ReviewInfo>;
using ReviewLaunch = ReviewOperation<Nothing>;

class ReviewStore final : public eng::EngineSystem {
public:
    // Objects tagged so are what autoplay clicks to close an outside screen.
    static constexpr const char* kAutoplayCloseTag = "AutoplayClose";

    // `dispatcher` (the SDK system's) must outlive the store: add the store after it.
    ReviewStore(eng::Engine& engine, ReviewSettings settings, SdkDispatcher& dispatcher);
    ~ReviewStore() override;


    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info);

    // The panel of the open flow, or null.
    eng::SceneObject* panel() const;
    // Closes the open panel as its click does.
    void ClosePanel();
    int requests() const { return _requests; }
    int launches() const { return _launches; }
    const ReviewSettings& settings() const { return _settings; }

    void CollectEvents() override;

private:
    void OpenPanel();

    eng::Engine& _engine;
    ReviewSettings _settings;
    SdkDispatcher& _dispatcher;
    eng::Ref<eng::SceneObject> _panel;
    eng::Connection _closeConnection;
    std::shared_ptr<ReviewLaunch> _open;
    int _openFrames = 0;
    int _requests = 0;
    int _launches = 0;
    int _nextFlow = 1;
};

// The handle a review routine creates and holds while it runs, on the store it is given; without a
// store (null) every operation finishes at once with PlayStoreNotFound.
class ReviewManager {
public:
    explicit ReviewManager(ReviewStore* store) : _store(store) {}

    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const ReviewInfo& info);

private:
    ReviewStore* _store;
};

}  // namespace sdk
