// The game's own offline notice between levels: shown while the device has no network, it keeps
// popping its content in and closes by itself one frame after the network is back.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class UiNoConnectionWindow final : public eng::Component {
public:
    // True when the internet is not reachable.
    static bool HasError();
    eng::Routine CoOpen();
    eng::Routine CoScale();
};
