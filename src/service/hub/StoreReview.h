// Zelto::StoreReview: asks the store for its in-app review dialog. The routine requests a review
// flow, then launches it, waiting frame by frame for each; errors are logged and end the routine
// normally. Whether the store shows its dialog is the store's decision.
#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace eng {
class Component;
}
namespace sdk {
class ReviewStore;
}

namespace Zelto {

class StoreReview {
public:
    // Asks `store`; with none, both steps end at once as "no store found".
    static eng::Routine CoRequestReview(sdk::ReviewStore* store);
    // Calls `onComplete` (if set) at its end, error or not.
    static eng::Routine CoRequestReview(sdk::ReviewStore* store, std::function<void()> onComplete);
    // Runs the second form on `component`'s engine routine scheduler, with that engine's store.
    static void RequestReview(eng::Component& component, std::function<void()> onComplete);
};

}  // namespace Zelto
