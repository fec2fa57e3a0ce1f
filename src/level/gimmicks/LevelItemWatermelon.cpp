/*
 * Swaps a melon for its cut version when the blade touches one of its bodies. Start puts a contact
 * callback on the bodies it finds and begins a one-second wait, and Update steps whichever routine
 * `coroutine` holds. OnCut starts the swap only while that pointer is empty, so the wait and a
 * running swap both block it.
 */
#include "level/gimmicks/LevelItemWatermelon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"
#include "toolkit/Body2DEvent.h"

ENG_COMPONENT(LevelItemWatermelon, "LevelItemWatermelon") { r.Field("next", &LevelItemWatermelon::next); }

namespace {
eng::SceneObject* LevelObject() { return Data::level ? Data::level->sceneObject() : nullptr; }
bool Named(const eng::SceneObject* o, const char* name) { return o && o->name() == name; }
}  // namespace

void LevelItemWatermelon::Start() {
    coroutine = std::make_unique<ManualCoroutine>(CoStart(), true);
    eng::Ref<LevelItemWatermelon> self = this;
    for (eng::Rigidbody2D* body : sceneObject()->GetComponentsInChildren<eng::Rigidbody2D>(false))
        body->sceneObject()->AddComponent<Body2DEvent>()->onContactEnter2D = [self](const eng::Collision2D& c) {
            if (self) self->OnCut(c.gameObject());
        };
}

void LevelItemWatermelon::Update() {
    if (coroutine) coroutine->MoveNext();
}

eng::Routine LevelItemWatermelon::CoStart() {
    co_yield 1.0f;
    coroutine.reset();  // the grace second is over (the driver may be dropped while it steps)
}

void LevelItemWatermelon::OnCut(const eng::SceneObject* other) {
    eng::Log::Info(other ? other->name() : std::string("(destroyed)"));
    if (!Named(other, "KnifeSword") || coroutine || !next) return;
    coroutine = std::make_unique<ManualCoroutine>(CoCollisionEnter(), true);
}

eng::Routine LevelItemWatermelon::CoCollisionEnter() {
    eng::Vector3 at = transform()->position();
    eng::Quaternion turn = transform()->rotation();
    // The effect goes under the level's object and not under the melon, which is switched off a
    // few lines later.
    if (auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, LevelObject())) {
        SceneObjectExtension::SetPos(effect, at);
        SceneObjectExtension::SetLocalScale(effect, 1.5f);
    }
    eng::Ref<eng::SceneObject> cut = next;
    sceneObject()->SetActive(false);
    cut->SetActive(true);
    SceneObjectExtension::SetRot(cut.get(), turn);
    for (LevelItemWatermelon* piece : cut->GetComponentsInChildren<LevelItemWatermelon>(false))
        ComponentExtension::SetPos(piece, at);
    // Dropping the pointer ends the busy state that OnCut tests.
    coroutine.reset();
    co_return;
}
