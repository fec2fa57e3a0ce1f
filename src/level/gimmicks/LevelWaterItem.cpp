/*
 * Times a droplet's life and hands it back to its emitter. Set starts the timer, Update advances
 * it and then checks the height, and either can end in LevelWater::Release.
 */
#include "level/gimmicks/LevelWaterItem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/gimmicks/LevelWater.h"

ENG_COMPONENT(LevelWaterItem, "LevelWaterItem") {
    r.Field("renderer", &LevelWaterItem::renderer)
        .Field("collider", &LevelWaterItem::collider)
        .Field("rigidbody", &LevelWaterItem::rigidbody)
        .Field("duration", &LevelWaterItem::duration);
}

void LevelWaterItem::Set() {
    // Dropping the old timer first keeps time left from an earlier emission from ending the new
    // one early, also when no new timer follows.
    coSet.reset();
    if (duration > 0.0f) coSet = std::make_unique<ManualCoroutine>(CoSet(), true);
}

eng::Routine LevelWaterItem::CoSet() {
    co_yield duration;
    if (levelWater) levelWater->Release(this);
}

void LevelWaterItem::Update() {
    // Both steps may release the droplet; the second only while it is still out.
    if (coSet) coSet->MoveNext();
    if (!sceneObject()->activeSelf()) return;
    if (transform()->position().y < kFloor && levelWater) levelWater->Release(this);
}
