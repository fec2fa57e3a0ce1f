// Development-build keys that drive the level flow: R retries, E clears, F or the right arrow skips
// to the next level, D or the left arrow goes back one, N switches the network off and on. In
// release builds the keys do nothing.
#pragma once
#include "level/LevelDebugKeys.h"

class DebugManager final : public LevelDebugKeys {
public:
    // Once per frame of play, from the level.
    void UpdateEvent() override;
};
