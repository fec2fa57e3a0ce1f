/*
 * Resolves a sprite path to a texture on demand and hands the image to the painter with its rect's
 * world corners. Whatever needs the texture or the missing flag goes through Resolve(), which
 * caches its outcome per path in mutable fields so that const callers can trigger it. Assigning a
 * new path is therefore enough; the next query picks it up.
 */
#include "engine/ui/UiImage.h"

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

ENG_COMPONENT(UiImage, "Image") {
    RegisterGraphicFields<UiImage>(r);
    r.Field("sprite", &UiImage::sprite)
        .Field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::Resolve() const {
    // A failed or empty path counts as resolved too, so a missing sprite is logged once per path
    // change and not on each query.
    if (_resolved && _loadedPath == sprite.path) return;
    _resolved = true;
    _loadedPath = sprite.path;
    _texture.reset();
    _missing = false;
    if (sprite.empty()) return;
    Resources* res = ResourcesOf(*this);
    if (res) RegisterRenderLoaders(*res);
    std::shared_ptr<Texture2D> tex = res ? res->Load<Texture2D>(sprite.path) : nullptr;
    if (tex) {
        _texture = tex;
        return;
    }
    _missing = true;
    _texture = Texture2D::Placeholder();
    Log::Error("[Image] sprite \"" + sprite.path + "\" not found under the content root (image " +
               (sceneObject() ? sceneObject()->Path() : std::string("?")) + ")");
}

std::shared_ptr<Texture> UiImage::texture() const {
    Resolve();
    return _texture;
}

bool UiImage::spriteMissing() const {
    Resolve();
    return _missing;
}

void UiImage::SetNativeSize() {
    // Must come before _missing is read, because this call is what brings the flag up to date.
    auto tex = texture();
    RectTransform* rt = rectTransform();
    if (!tex || !rt || _missing) return;
    rt->SetSize({static_cast<float>(tex->width()), static_cast<float>(tex->height())});
}

float UiImage::PreferredSize(int axis) const {
    auto tex = texture();
    // The placeholder's dimensions are withheld, so a missing sprite reports -1 just as an image
    // without a sprite does.
    if (!tex || _missing) return -1.0f;
    return static_cast<float>(axis == 0 ? tex->width() : tex->height());
}

void UiImage::Paint(UiPainter& painter, Color tint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    painter.DrawImage(*this, corners, tint);
}

}  // namespace eng
