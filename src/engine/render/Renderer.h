// eng::Renderer: base of the components that draw something in the world (sprites, lines, meshes,
// particles). Renderers are drawn by every camera whose culling mask has their object's layer,
// ordered by `sortingOrder` (lower first) and then back to front. The look comes from a material:
// `sharedMaterial()` is shared with every renderer that uses the same material resource (changing
// it changes them all); `material()` gives this renderer its own copy on first use.
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {

class Material;
struct DrawContext;

class Renderer : public Component {
public:
    int sortingOrder = 0;
    ResourcePath materialPath;  // the shared material's resource path ("" for none)
    // Drops a soft shadow below and to the right (the key light is at the upper left), drawn
    // through the pipeline's shadow map: a smaller map gives a blurrier shadow.
    bool castShadows = false;

    // The shared material (loaded from materialPath on first use); may be null.
    std::shared_ptr<Material> sharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, copied from the shared one (or a new default) on first use.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    // The material's "_Color", white without a material.
    Color MaterialColor();

    // Draws into the camera's batch; ctx.localToCamera is this renderer's transform.
    virtual void Draw(DrawContext& ctx) = 0;
    // The world point used to sort renderers of the same order back to front.
    virtual Vector3 SortPoint() const;
    // Whether the renderer draws in world coordinates (then ctx.localToCamera is the camera's view).
    virtual bool WorldSpace() const { return false; }

private:
    std::shared_ptr<Material> _material;
    std::shared_ptr<Material> _ownInstance;  // the copy made by material()
    bool _resolved = false;
};

}  // namespace eng
