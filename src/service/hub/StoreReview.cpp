/*
 * Drives the store's two asynchronous steps as a routine, polling each operation once per frame. A
 * missing store is turned into an operation that has already failed, so it takes the same path as
 * a store error.
 */
#include "service/hub/StoreReview.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ReviewStore.h"

namespace Zelto {

namespace {
// Works for either operation type: the result is already finished, so the waiting loops pass
// straight through.
template <class Operation>
std::shared_ptr<Operation> NoStore() {
    auto op = std::make_shared<Operation>();
    op->Finish(sdk::ReviewErrorCode::PlayStoreNotFound);
    return op;
}
}  // namespace

eng::Routine StoreReview::CoRequestReview(sdk::ReviewStore* store) {
    std::shared_ptr<sdk::ReviewFlowRequest> request =
        store ? store->RequestReviewFlow() : NoStore<sdk::ReviewFlowRequest>();
    while (!request->IsDone()) co_yield nullptr;
    eng::Log::Info("CoAndroidReview: RequestReviewFlow()");
    // A launch needs the request's result, so a failed request ends the routine here. This is also
    // where it ends without a store.
    if (request->Error() != sdk::ReviewErrorCode::NoError) {
        eng::Log::Error(std::string("RequestReviewFlow Error: ") + sdk::ReviewErrorName(request->Error()));
        co_return;
    }
    std::shared_ptr<sdk::ReviewLaunch> launch =
        store ? store->LaunchReviewFlow(request->GetResult()) : NoStore<sdk::ReviewLaunch>();
    eng::Log::Info("CoAndroidReview: LauncheReviewFlow()");
    while (!launch->IsDone()) co_yield nullptr;
    if (launch->Error() != sdk::ReviewErrorCode::NoError)
        eng::Log::Error(std::string("LaunchReviewFlow Error: ") + sdk::ReviewErrorName(launch->Error()));
    eng::Log::Info(std::string("CoAndroidReview end : ") + sdk::ReviewErrorName(launch->Error()));
}

eng::Routine StoreReview::CoRequestReview(sdk::ReviewStore* store, std::function<void()> onComplete) {
    eng::Routine review = CoRequestReview(store);
    // Waits for the whole inner routine, including its early exit after an error, before the
    // callback runs.
    co_yield std::move(review);
    if (onComplete) onComplete();
}

void StoreReview::RequestReview(eng::Component& component, std::function<void()> onComplete) {
    // The component must belong to an engine. The store is looked up once, when the routine is
    // started.
    component.StartCoroutine(CoRequestReview(component.engine().GetSystem<sdk::ReviewStore>(), std::move(onComplete)));
}

}  // namespace Zelto
