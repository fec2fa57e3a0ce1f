// The development keys a level steps once per frame of play; the debug manager implements them.
#pragma once
#include "engine/core/Component.h"

class LevelDebugKeys : public eng::Component {
public:
    virtual void UpdateEvent() = 0;
};
