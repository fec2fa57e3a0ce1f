/*
 * Runs the store's two-stage review flow as a coroutine, checking each stage once per resume. The
 * callback form wraps the plain one, so an early exit there ends only the inner routine and the
 * callback still runs.
 */
#include "service/StoreReview.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "sdk/ReviewStore.h"

namespace Zelto {

eng::Routine StoreReview::CoRequestReview() {
    // The manager lives only while the routine runs.
    sdk::ReviewManager manager(sdk::ReviewStore::Find());
    std::shared_ptr<sdk::ReviewFlowRequest> request = manager.RequestReviewFlow();
    while (!request->IsDone()) co_yield nullptr;
    eng::Log::Info("CoAndroidReview: RequestReviewFlow()");
    // Launching needs the result of this request, so an error ends the routine here.
    if (request->Error() != sdk::ReviewErrorCode::NoError) {
        eng::Log::Error(std::string("RequestReviewFlow Error: ") + sdk::ReviewErrorName(request->Error()));
        co_return;
    }
    std::shared_ptr<sdk::ReviewLaunch> launch = manager.LaunchReviewFlow(request->GetResult());
    eng::Log::Info("CoAndroidReview: LauncheReviewFlow()");
    while (!launch->IsDone()) co_yield nullptr;
    if (launch->Error() != sdk::ReviewErrorCode::NoError)
        eng::Log::Error(std::string("LaunchReviewFlow Error: ") + sdk::ReviewErrorName(launch->Error()));
    // Reached after a failed launch as well; the logged name tells which way it ended.
    eng::Log::Info(std::string("CoAndroidReview end : ") + sdk::ReviewErrorName(launch->Error()));
}

eng::Routine StoreReview::CoRequestReview(std::function<void()> onComplete) {
    eng::Routine review = CoRequestReview();
    co_yield std::move(review);
    if (onComplete) onComplete();
}

void StoreReview::RequestReview(eng::Component& component, std::function<void()> onComplete) {
    // The callback is moved into the coroutine's own by-value parameter, so it stays alive across
    // the waits after this call returns.
    component.StartCoroutine(CoRequestReview(std::move(onComplete)));
}

}  // namespace Zelto
