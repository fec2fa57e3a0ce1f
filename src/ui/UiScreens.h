// The clear and fail screens, shown by the end sequences of a level, and the touch cursor that
// draws a marker under the finger in development builds.
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class RectTransform;
class UiImage;
}  // namespace eng

class UiClearLevel final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> _root;
    eng::ResourcePath _defaultSprite;

    void Initialize();
    void StartLevel();
    // 2.5 s with the "LevelClear" fanfare.
    eng::Routine CoClearLevel();
};

class UiFailLevel final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> _root;

    void Initialize();
    void StartLevel();
    // 3 s, silent.
    eng::Routine CoFailLevel();
};

class UiCursor final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> _root;
    eng::Ref<eng::UiImage> _pointerUpImage;
    eng::Ref<eng::UiImage> _pointerDownImage;
    float _pointerUpDuration = 0.2f;
    std::unique_ptr<ManualCoroutine> _coroutine;
    eng::Ref<eng::RectTransform> _rectTransform;

    void Initialize();
    void Update() override;
    eng::Routine CoCursor();

private:
    void FollowPointer();
};
