// Hides `root` at start and shows it in the first frame in which the running level is cleared.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class Transform;
}

class LevelRobotEye final : public eng::Component {
public:
    eng::Ref<eng::Transform> root;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    eng::Routine CoClearLevel();
};
