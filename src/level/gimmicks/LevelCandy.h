// A candy that shrinks by 0.1 (towards its target scale, over half a second) at each touch of a
// body that carries a spring joint (the player's hand, a soft body), and clears the level on the
// touch that finds it at 0.3 or smaller. Touches during a shrink show the effect only.
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "frame/ManualCoroutine.h"

class LevelCandy final : public eng::Component {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kClearScale = 0.3f;

    eng::ResourcePath effectTemplate;
    std::unique_ptr<ManualCoroutine> coOnContact;
    float scale() const { return _scale; }

    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    eng::Routine CoOnContact();
    eng::Routine CoEffect(eng::Vector3 pos);

private:
    float _scale = 1.5f;
};
