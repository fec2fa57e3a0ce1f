// eng::UiImage: a UI graphic that draws a sprite (a PNG by resource path) tinted by its colour, or
// a plain colour rectangle when it has no sprite. Registered for content as "Image". A sprite that
// cannot be loaded is an error naming its path, and the image draws a checker placeholder so the
// fault is visible on screen.
#pragma once
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Texture;

class UiImage : public Graphic {
public:
    ResourcePath sprite;
    // Keep the sprite's aspect ratio inside the rect (centred) instead of stretching it.
    bool preserveAspect = false;

    void SetSprite(ResourcePath path) { sprite = std::move(path); }
    // The sprite's texture (loaded on first use; the placeholder when it is missing), or nullptr
    // when the image has no sprite.
    std::shared_ptr<Texture> texture() const;
    bool spriteMissing() const;
    // Sizes the rect to the sprite's pixel size (one pixel per UI unit); nothing without a sprite.
    void SetNativeSize();

    void Paint(UiPainter& painter, Color tint) const override;
    float PreferredSize(int axis) const override;

private:
    void Resolve() const;
    mutable std::string _loadedPath;
    mutable std::shared_ptr<Texture> _texture;
    mutable bool _missing = false;
    mutable bool _resolved = false;
};

}  // namespace eng
