// Zelto::StoreReview: asks the store for its in-app review dialog. The routine requests a review
// flow, then launches it, waiting frame by frame for each; errors are logged and end the routine
// normally. Whether the store shows its dialog is the store's decision.
#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace eng {
class Component;
}

namespace Zelto {

class StoreReview {
public:
    static eng::Routine CoRequestReview();
    // Calls `onComplete` (if set) at its end, error or not.
    static eng::Routine CoRequestReview(std::function<void()> onComplete);
    // Runs the second form on `component`'s engine routine scheduler.
    static void RequestReview(eng::Component& component, std::function<void()> onComplete);
};

}  // namespace Zelto
