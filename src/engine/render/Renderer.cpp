/*
 * Resolves the material lazily: the other getters go through sharedMaterial, which tries to load
 * once, and the private copy then takes the shared one's place.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"

namespace eng {

std::shared_ptr<Material> Renderer::sharedMaterial() {
    if (!_resolved) {
        // Set before loading, so a load that yields null is not tried again.
        _resolved = true;
        if (!materialPath.empty() && !_material) {
            _material = LoadMaterial(ResourcesOf(*this), materialPath.path, sceneObject() ? sceneObject()->Path() : TypeName());
        }
    }
    return _material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    _material = std::move(m);
    // Even a null material counts as resolved, so materialPath is not loaded over it.
    _resolved = true;
}

std::shared_ptr<Material> Renderer::material() {
    auto shared = sharedMaterial();
    // The instance is ours once it is no longer the cached one; copy only the first time.
    if (!_ownInstance || _material != _ownInstance) {
        _ownInstance = shared ? shared->Clone() : std::make_shared<Material>();
        _material = _ownInstance;
    }
    return _material;
}

Color Renderer::MaterialColor() {
    auto m = sharedMaterial();
    return m ? m->color() : Color::white();
}

Vector3 Renderer::SortPoint() const { return transform()->position(); }

}  // namespace eng
