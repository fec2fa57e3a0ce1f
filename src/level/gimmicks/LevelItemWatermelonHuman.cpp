/*
 * Answers each hit by the blade with a new spark effect under the current level's object, placed
 * at the first contact point; nothing is remembered between hits.
 */
#include "level/gimmicks/LevelItemWatermelonHuman.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collision2D.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"

ENG_COMPONENT(LevelItemWatermelonHuman, "LevelItemWatermelonHuman") {}

namespace {
eng::SceneObject* LevelObject() { return Data::level ? Data::level->sceneObject() : nullptr; }
bool Named(const eng::SceneObject* o, const char* name) { return o && o->name() == name; }
}  // namespace

void LevelItemWatermelonHuman::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // A collision without contacts is dropped, since both place and direction come from contact 0.
    if (!Named(collision.gameObject(), "KnifeSword") || collision.contactCount() == 0) return;
    const eng::ContactPoint2D& c = collision.GetContact(0);
    auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, LevelObject());
    if (!effect) return;
    SceneObjectExtension::SetPos(effect, eng::Vector3{c.point.x, c.point.y, 0});
    // The contact normal serves as the facing direction, so the effect is turned along it.
    SceneObjectExtension::SetLookRotation(effect, eng::Vector3{c.normal.x, c.normal.y, 0});
}
