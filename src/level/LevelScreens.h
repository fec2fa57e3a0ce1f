// What a level asks of the screens around it: where its HUD goes, the header text, the clear and
// fail screens, the settings window and where the header bar ends. The UI implements it; the main
// component hands it to the level through `Data::game->ui`. Without one, the level runs with its
// HUD at the scene root, no header, no settings window and end screens that end at once.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

class LevelScreens : public eng::Component {
public:
    // The parent of the level's HUD, or nullptr for the scene root.
    virtual eng::SceneObject* HudRoot() const = 0;
    virtual void SetHeader(const std::string& message) = 0;
    virtual eng::Routine CoClearLevel() = 0;
    virtual eng::Routine CoFailLevel() = 0;
    // The settings window's whole life, from opening to closing.
    virtual eng::Routine CoSettingWindow() = 0;
    // The header bar's lower edge, or nullptr with no header on screen.
    virtual eng::Transform* HeaderBottom() const = 0;
};
