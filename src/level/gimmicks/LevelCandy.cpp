/*
 * Shrinks the candy on touches and marks the level as cleared once it is small enough. A touch
 * starts CoOnContact, which Update steps until the coroutine drops its own pointer; the effect
 * runs apart from it through StartCoroutine. Only a level with `loopLevel` set is cleared this
 * way.
 */
#include "level/gimmicks/LevelCandy.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"
#include "toolkit/Ease.h"

ENG_COMPONENT(LevelCandy, "LevelCandy") { r.Field("effectTemplate", &LevelCandy::effectTemplate); }

void LevelCandy::Update() {
    if (coOnContact) coOnContact->MoveNext();
}

void LevelCandy::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::SceneObject* other = collision.gameObject();
    if (!other || !other->GetComponent<eng::SpringJoint2D>()) return;
    if (!coOnContact) coOnContact = std::make_unique<ManualCoroutine>(CoOnContact(), true);
    eng::Vector2 p = collision.contactCount() > 0 ? collision.GetContact(0).point : eng::Vector2{};
    StartCoroutine(CoEffect({p.x, p.y, 0}));
}

eng::Routine LevelCandy::CoOnContact() {
    // _scale is the goal of the shrink and drops at once; the transform follows during the lerp
    // below.
    _scale -= kStep;
    Level* level = Data::level.get();
    if (level && level->loopLevel && !level->clearLevel && transform()->localScale().x <= kClearScale + 1e-4f)
        level->clearLevel = true;
    const float target = _scale;
    eng::Routine lerp = Ease::CoLerp(engine().time, 0.5f, [this, target](float t) {
        float s = transform()->localScale().x;
        ComponentExtension::SetLScale(this, s + std::clamp(t, 0.0f, 1.0f) * (target - s));
    });
    co_yield std::move(lerp);
    coOnContact.reset();
}

eng::Routine LevelCandy::CoEffect(eng::Vector3 pos) {
    auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), effectTemplate.path, sceneObject());
    if (!effect) co_return;
    // The effect may be destroyed during the two-second wait, so it is held through a Ref and
    // tested again afterwards.
    eng::Ref<eng::SceneObject> e = effect;
    SceneObjectExtension::SetPos(effect, pos);
    co_yield eng::WaitForSeconds{2.0f};
    if (e) e->SetActive(false);
}
