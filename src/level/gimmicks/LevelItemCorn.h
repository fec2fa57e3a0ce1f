// A corn cob (child "Corn") that, from two seconds after start, hops once after half a second of
// contact with the "Flypan" and pops after the next half second: the cob goes, the pieces of the
// child "Popcorn" appear in its place, each counting for the clear zones and grabbable, all with
// one shared impulse.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody2D;
class SceneObject;
}  // namespace eng

class LevelItemCorn final : public eng::Component {
public:
    static constexpr float kWarmUp = 2.0f;
    static constexpr float kContact = 0.5f;
    static constexpr const char* kEffect = "Effects/YellowBloodExplosion2D";

    void Start() override;
    void Update() override;
    // One physics step of the cob touching `other`.
    void OnCornStay(const eng::SceneObject* other, float step);

    eng::Ref<eng::Rigidbody2D> corn() const { return _corn; }
    int collisionCount() const { return static_cast<int>(_collisionCount); }

private:
    eng::Ref<eng::Rigidbody2D> _corn;
    eng::Ref<eng::SceneObject> _popcorn;
    float _time = 0.0f;
    float _collisionTime = 0.0f;
    float _collisionCount = 0.0f;
};
