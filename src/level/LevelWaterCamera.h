// LevelWaterCamera: shows a level's water as one liquid. Its child camera "WaterCamera" draws only
// the droplets (their layer) into a screen-sized render texture; the child "WaterSprite" covers
// the visible play plane and shows that image through its material, which reads it as "_WaterTex"
// and colours it through the ramp "_RemapTex" (thresholded soft blobs with a lighter rim). After
// every frame the water camera copies the main camera's pose and size, so the two images line up.
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class SpriteRenderer;
class RenderTexture;
}  // namespace eng

class LevelWaterCamera final : public eng::Component {
public:
    eng::ResourcePath remapTexture;  // the colour ramp handed to the material as "_RemapTex"

    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Camera> waterCamera;
    eng::Ref<eng::SpriteRenderer> waterSprite;
    std::shared_ptr<eng::RenderTexture> renderTexture;

    // Called by the level's start routine once the level's main camera is set.
    void StartLevel();
    void LateUpdate() override;
};
