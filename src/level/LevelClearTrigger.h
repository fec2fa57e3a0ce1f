// The two reusable clear zones of level templates, both 2D triggers driven by contact callbacks:
// a counting zone clears the level 1 s after enough distinct items have entered it (every counting
// zone of a level adds to the same list, an item counts once), and a timed zone clears it once
// something has stayed inside for `duration`.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "frame/ManualCoroutine.h"

class LevelClearTriggerCount final : public eng::Component {
public:
    int clearItemCount = 0;
    std::string soundName;

    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine CoEffect(eng::Vector3 pos);
    eng::Routine CoClear();
};

class LevelClearTriggerTime final : public eng::Component {
public:
    float duration = 1.0f;
    int enterCount = 0;
    std::string soundName;
    std::unique_ptr<ManualCoroutine> coroutine;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void Update() override;

private:
    eng::Routine CoUpdate();
};
