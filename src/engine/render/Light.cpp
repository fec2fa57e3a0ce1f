/*
 * Picks a scene's main light by walking its components, takes its direction from the transform,
 * and registers the fields that content can set.
 */
#include "engine/render/Light.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

Light* Light::Main(Scene& scene) {
    Light* found = nullptr;
    scene.ForEachComponent([&](Component& c) {
        // Once a light is found the rest are passed over, so visiting order decides.
        if (found) return;
        if (auto* l = dynamic_cast<Light*>(&c); l && l->isActiveAndEnabled()) found = l;
    });
    return found;
}

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace eng

ENG_COMPONENT(eng::Light, "Light") {
    using eng::Light;
    r.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}
