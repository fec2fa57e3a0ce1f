/*
 * Runs a countdown that emits droplets in bursts and recycles them through a free list. Update
 * asks Get for each droplet; Get prefers a pooled one and creates a new one only when the pool
 * yields none. Release is the way back: it switches the droplet off and stores it for a later Get.
 */
#include "level/gimmicks/LevelWater.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "level/gimmicks/LevelWaterItem.h"

ENG_COMPONENT(LevelWater, "LevelWater") {
    r.Field("template", &LevelWater::itemTemplate)
        .Field("duration", &LevelWater::duration)
        .Field("power", &LevelWater::power)
        .Field("offset", &LevelWater::offset)
        .Field("ignoreColliders", &LevelWater::ignoreColliders)
        .Field("itemRoot", &LevelWater::itemRoot);
}

void LevelWater::Awake() {
    if (!itemRoot) itemRoot = transform();
    pools.reserve(kMaxItems);
}

int LevelWater::itemCount() const {
    return itemRoot ? static_cast<int>(itemRoot->sceneObject()->childCount()) : 0;
}

// The countdown starts at 0, so the first frame with a positive delta emits. It restarts from the
// full duration and does not carry over the overshoot, so there is at most one burst per frame.
void LevelWater::Update() {
    time -= engine().time.deltaTime();
    if (time >= 0.0f) return;
    time = duration;
    for (int i = 0; i < kBurst; ++i) Get();
}

LevelWaterItem* LevelWater::Get() {
    LevelWaterItem* item = nullptr;
    while (!pools.empty() && !item) {  // a droplet destroyed by other code is skipped
        // Set runs while the droplet is still off the active path, and the entry is popped whether
        // or not its reference is still alive.
        item = pools.back().get();
        if (item) item->Set();
        pools.pop_back();
    }
    if (!item) {
        if (Data::game && Data::game->platformEditor)
            sceneObject()->SetName("LevelWater: " + std::to_string(itemCount()));
        // The limit is tested against the child count of the root, so any other child of that root
        // takes up a place too.
        if (!itemRoot || itemCount() >= kMaxItems) return nullptr;
        item =
            ResourcesUtil::Instantiate<LevelWaterItem>(engine(), itemTemplate.path, itemRoot->sceneObject());
        if (!item) return nullptr;
        item->levelWater = this;
        item->Set();
    }
    item->sceneObject()->SetActive(true);
    // The physics forgets a collider's ignore pairs while it is inactive: set them at every emission,
    // so a reused droplet keeps ignoring the listed colliders.
    if (item->collider) {
        auto& physics = eng::Physics2D::Of(engine());
        for (auto& c : ignoreColliders)
            if (c) physics.IgnoreCollision(*item->collider, *c, true);
    }
    eng::Random& random = engine().random;
    ComponentExtension::SetPos(item, transform()->position());
    // An offset.x of 0.5 gives a shift between -0.5 and 0.5; the z part of `offset` is not used.
    float rx = random.Range(-offset.x, offset.x);
    float ry = random.Range(-offset.y, offset.y);
    ComponentExtension::AddPosXY(item, rx, ry);
    eng::Vector3 right = transform()->right();
    if (item->rigidbody) item->rigidbody->AddForce({right.x * power, right.y * power}, eng::ForceMode2D::Impulse);
    if (item->collider) item->collider->radius = random.Range(kMinRadius, kMaxRadius);
    return item;
}

// Expects a droplet that is not already pooled, since each call adds one entry and Get later hands
// out each entry.
void LevelWater::Release(LevelWaterItem* item) {
    if (!item) return;
    item->sceneObject()->SetActive(false);
    pools.emplace_back(item);
}
