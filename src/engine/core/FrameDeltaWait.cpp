#include "engine/core/FrameDeltaWait.h"

namespace eng {

Routine FrameDeltaWait(const Time& time, float seconds) {
    float elapsed = 0.0f;
    while (elapsed <= seconds) {
        // The delta of the frame this step runs in; it follows the time scale.
        elapsed += time.deltaTime();
        co_yield nullptr;
    }
}

}  // namespace eng
