// What a level asks of its HUD (built from "LevelUi/LevelUi" for every level): to show itself for
// the level that starts, and which of its buttons were clicked this frame. The UI implements it.
#pragma once
#include "engine/core/Component.h"

class LevelHud : public eng::Component {
public:
    virtual void StartLevel() = 0;
    virtual bool RetryClicked() const = 0;
    virtual bool SettingClicked() const = 0;
};
