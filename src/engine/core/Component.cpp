/*
 * Links a component to the engine through its owner and the owner's scene, and answers questions
 * about its state along that chain. Any link may be absent, so the accessors test each pointer
 * before following it; engine() instead aborts when the chain is broken. Coroutines are handed to
 * the engine's scheduler with this component as their owner, which is how StopAllCoroutines picks
 * them out.
 */
#include "engine/core/Component.h"

#include "engine/core/TypeName.h"

#include <cstdlib>
#include <typeinfo>


#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return _owner ? _owner->transform() : nullptr; }

void Component::SetEnabled(bool e) {
    if (_enabled == e) return;
    _enabled = e;
    // The flag is written before the refresh, so isActiveAndEnabled() already gives the new answer
    // while the scene handles the change.
    if (_owner) _owner->scene()->RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _owner && _owner->activeInHierarchy();
}

bool Component::hasEngine() const { return _owner && _owner->scene() && _owner->scene()->engine(); }

Engine& Component::engine() const {
    if (!hasEngine()) {
        Log::Error("[Component.engine] " + TypeName() + " belongs to no running scene");
        std::abort();
    }
    return *_owner->scene()->engine();
}

std::string Component::TypeName() const {
    if (_registryName) return _registryName;
    std::string out = eng::TypeName(typeid(*this));
    // Only a leading prefix is cut: "eng::Foo" gives "Foo", while "game::eng::Foo" stays whole.
    if (out.rfind("eng::", 0) == 0) out = out.substr(5);
    return out;
}

RoutineId Component::StartCoroutine(Routine routine) {
    Engine* engine = _owner && _owner->scene() ? _owner->scene()->engine() : nullptr;
    if (!engine) {
        Log::Error("[Component.StartCoroutine] no engine runs the scene of " + TypeName());
        return 0;
    }
    // A non-null engine implies a non-null _owner, so the message below can call Path().
    if (!isActiveAndEnabled()) {
        Log::Error("[Component.StartCoroutine] " + TypeName() + " on " + _owner->Path() +
                   " is not active, so the routine cannot start");
        return 0;
    }
    return engine->scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Engine* engine = _owner && _owner->scene() ? _owner->scene()->engine() : nullptr;
    if (engine) engine->scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    Engine* engine = _owner && _owner->scene() ? _owner->scene()->engine() : nullptr;
    if (engine) engine->scheduler().StopAll(this);
}

}  // namespace eng
