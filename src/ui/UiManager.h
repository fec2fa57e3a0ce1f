// Owner of the game's screen UI on one overlay canvas: the header bar, the clear and fail screens,
// the touch cursor, the root under which each level's HUD is created and the root for windows.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Canvas;
class Transform;
}  // namespace eng
class UiHeader;
class UiClearLevel;
class UiFailLevel;
class UiCursor;

class UiManager final : public eng::Component {
public:
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<UiHeader> header;
    eng::Ref<eng::Transform> levelUiRoot;
    eng::Ref<UiClearLevel> clearLevel;
    eng::Ref<UiFailLevel> failLevel;
    eng::Ref<UiCursor> cursor;
    eng::Ref<eng::Transform> windowRoot;

    void Initialize();
    void StartLevel();
    void SetHeader(const std::string& message);
    eng::Routine CoClearLevel();
    eng::Routine CoFailLevel();
};
