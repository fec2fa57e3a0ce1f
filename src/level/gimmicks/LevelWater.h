// LevelWater: a water emitter. Every `duration` seconds it emits a burst of four droplets (the first
// burst in its first frame): each is put at the emitter plus a random offset within ±`offset`,
// pushed along the emitter's right axis with `power` and given a radius in [0.1, 0.15]. Droplets
// are pooled: a released one waits on `pools` (last in, first out) and is the next to go; at most
// 400 exist per emitter, so a burst at the limit with an empty pool emits fewer (or none).
#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace eng {
class Collider2D;
class Transform;
}  // namespace eng
class LevelWaterItem;

class LevelWater final : public eng::Component {
public:
    static constexpr int kMaxItems = 400;
    static constexpr int kBurst = 4;
    static constexpr float kMinRadius = 0.1f;
    static constexpr float kMaxRadius = 0.15f;

    eng::ResourcePath itemTemplate;  // a template whose root carries a LevelWaterItem ("template")
    float duration = 0.1f;
    float power = 1.0f;
    eng::Vector3 offset;
    std::vector<eng::Ref<eng::Collider2D>> ignoreColliders;
    eng::Ref<eng::Transform> itemRoot;  // parent of the droplets; the emitter itself when empty

    float time = 0.0f;
    std::vector<eng::Ref<LevelWaterItem>> pools;

    // A droplet just emitted, or nullptr at the limit.
    LevelWaterItem* Get();
    // Deactivates the droplet and puts it on the free list.
    void Release(LevelWaterItem* item);
    // Droplets created so far (children of the item root).
    int itemCount() const;

    void Awake() override;
    void Update() override;
};
