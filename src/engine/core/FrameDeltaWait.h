// eng::FrameDeltaWait: the wait that a yielded float or int stands for under either driver. It
// sums the scaled frame delta of each step it runs in and ends at the first step after the sum has
// passed `seconds` (at least one step for 0, none for a negative wait). Because it counts the steps
// it is given, a driver stepped twice in one frame counts that frame twice.
#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace eng {

Routine FrameDeltaWait(const Time& time, float seconds);

}  // namespace eng
