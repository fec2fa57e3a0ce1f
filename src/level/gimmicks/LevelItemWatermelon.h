// A watermelon that the "KnifeSword" cuts once its first second is over: it is swapped for `next`
// (its cut version) at the same place and turn, with the "Effects/BloodExplosion" effect.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class SceneObject;
}

class LevelItemWatermelon final : public eng::Component {
public:
    static constexpr const char* kEffect = "Effects/BloodExplosion";

    eng::Ref<eng::SceneObject> next;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    void OnCut(const eng::SceneObject* other);
    eng::Routine CoStart();
    eng::Routine CoCollisionEnter();
};
