// LevelWaterItem: one droplet of a LevelWater emitter, a 2D body with a circle collider. With a
// positive `duration` it goes back to its emitter's pool that many seconds after each emission;
// any droplet that falls below y = -10 goes back too.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng
class LevelWater;

class LevelWaterItem final : public eng::Component {
public:
    static constexpr float kFloor = -10.0f;

    eng::Ref<eng::SpriteRenderer> renderer;
    eng::Ref<eng::CircleCollider2D> collider;
    eng::Ref<eng::Rigidbody2D> rigidbody;
    eng::Ref<LevelWater> levelWater;
    float duration = -1.0f;  // seconds of life after each emission; not above 0: unlimited
    std::unique_ptr<ManualCoroutine> coSet;

    // (Re)starts the life time; the emitter calls it at every emission.
    void Set();
    eng::Routine CoSet();
    void Update() override;
};
