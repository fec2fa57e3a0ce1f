/*
 * Turns time spent on the pan into a hop and then into popcorn. Start hooks a stay callback onto
 * the cob's body, Update counts the time since the start, and OnCornStay adds up contact time and
 * acts on the first and second full portion. Start has to run first, since it finds both children
 * and hides the popcorn.
 */
#include "level/gimmicks/LevelItemCorn.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/LevelMarkers.h"
#include "toolkit/Body2DEvent.h"

ENG_COMPONENT(LevelItemCorn, "LevelItemCorn") {}

namespace {
bool Named(const eng::SceneObject* o, const char* name) { return o && o->name() == name; }
}  // namespace

void LevelItemCorn::Start() {
    eng::SceneObject* cornObj = sceneObject()->Find("Corn");
    _corn = cornObj ? cornObj->GetComponentInChildren<eng::Rigidbody2D>(false) : nullptr;
    _popcorn = sceneObject()->Find("Popcorn");
    // With either child missing no callback is attached, so contacts with the pan have no effect.
    if (!_corn || !_popcorn) {
        eng::Log::Error("[LevelItemCorn] " + sceneObject()->Path() + " needs the children \"Corn\" and \"Popcorn\"");
        return;
    }
    _corn->sceneObject()->SetActive(true);
    _popcorn->SetActive(false);
    auto* stay = _corn->sceneObject()->AddComponent<Body2DEvent>();
    eng::Ref<LevelItemCorn> self = this;
    stay->onContactStay2D = [self](const eng::Collision2D& c) {
        if (self) self->OnCornStay(c.gameObject(), self->engine().time.fixedDeltaTime);
    };
    _corn->sceneObject()->AddComponent<Body2DEvent>()->onContactEnter2D = [](const eng::Collision2D&) {};
}

void LevelItemCorn::Update() { _time += engine().time.deltaTime(); }

void LevelItemCorn::OnCornStay(const eng::SceneObject* other, float step) {
    if (_time < kWarmUp || !Named(other, "Flypan") || !_corn) return;
    _collisionTime += step;
    if (_collisionTime <= kContact) return;
    _collisionTime = 0.0f;
    _collisionCount += 1.0f;
    eng::Random& random = engine().random;
    // The count is 1 at the hop and 2 at the pop; a later value matches neither branch, so the
    // popcorn is released once.
    if (_collisionCount < 2.0f) {
        float x = random.Range(-20.0f, 20.0f);
        float y = static_cast<float>(random.Range(10, 20));
        _corn->AddForce({x, y}, eng::ForceMode2D::Impulse);
    } else if (_collisionCount == 2.0f) {
        float fx = random.Range(-20.0f, 20.0f);
        float fy = static_cast<float>(random.Range(50, 100));
        // The cob's position is read at the moment of the pop, and the popcorn is moved there
        // before it is activated, so it does not show up elsewhere first.
        eng::Vector3 at = _corn->transform()->position();
        _corn->sceneObject()->SetActive(false);
        SceneObjectExtension::SetPos(_popcorn.get(), at);
        _popcorn->SetActive(true);
        for (eng::Rigidbody2D* piece : _popcorn->GetComponentsInChildren<eng::Rigidbody2D>(false)) {
            piece->sceneObject()->AddComponent<LevelClearItem>();
            piece->sceneObject()->AddComponent<LevelDraggable>();
            piece->AddForce({fx, fy}, eng::ForceMode2D::Impulse);
        }
        ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, _popcorn.get());
    }
}
