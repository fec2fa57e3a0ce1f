/*
 * Reacts to trigger contacts by object name and keeps the list of objects already served, so a
 * second contact by the same object changes nothing.
 */
#include "level/gimmicks/LevelMusterd.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"

ENG_COMPONENT(LevelMusterd, "LevelMusterd") {
    r.Field("template", &LevelMusterd::itemTemplate)
        .Field("position", &LevelMusterd::position)
        .Field("rotation", &LevelMusterd::rotation);
}

namespace {
bool Named(const eng::SceneObject* o, const char* name) { return o && o->name() == name; }
}  // namespace

void LevelMusterd::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::SceneObject* o = other.sceneObject();
    if (!Named(o, "bone_1_trigger")) return;
    if (std::any_of(triggers.begin(), triggers.end(), [&](const auto& t) { return t.get() == o; })) return;
    // The object is recorded before the copy is made, so if instantiation returns null it is still
    // not tried again.
    triggers.emplace_back(o);
    auto* copy = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), itemTemplate.path, sceneObject());
    if (!copy) return;
    SceneObjectExtension::SetLPos(copy, position);
    SceneObjectExtension::SetLRot(copy, rotation);
}
