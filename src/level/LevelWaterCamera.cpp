/*
 * Draws the water into a texture and lays that texture over the view. StartLevel finds the cameras
 * and the sprite and links them: waterCamera renders into renderTexture, and the sprite's material
 * reads from it. LateUpdate then keeps the water camera on the main camera and fits the sprite to
 * what is visible. Data::level and its camera have to be set before StartLevel, or the game's main
 * camera is used.
 */
#include "level/LevelWaterCamera.h"

#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelCamera.h"
#include "engine/math/RaycastUtil.h"

ENG_COMPONENT(LevelWaterCamera, "LevelWaterCamera") { r.Field("remapTexture", &LevelWaterCamera::remapTexture); }

namespace {
// Each side is at least 1, so the render texture never gets a zero size and the corner ray stays
// usable; without an input state the size is 1 by 1.
eng::Vector2 ScreenSize(eng::Engine& engine) {
    eng::InputState* in = eng::InputState::Of(engine);
    if (!in) return {1, 1};
    return {static_cast<float>(std::max(1, in->screen().width)), static_cast<float>(std::max(1, in->screen().height))};
}
}  // namespace

void LevelWaterCamera::StartLevel() {
    Level* level = Data::level.get();
    mainCamera = level && level->camera ? level->camera->mainCamera.get() : nullptr;
    // With neither camera available, mainCamera stays null and LateUpdate returns at once, leaving
    // the water camera and sprite where they are.
    if (!mainCamera && Data::game) mainCamera = Data::game->mainCamera;
    waterCamera = ComponentExtension::Find<eng::Camera>(this, "WaterCamera");
    waterSprite = ComponentExtension::Find<eng::SpriteRenderer>(this, "WaterSprite");
    if (waterCamera) ComponentExtension::SetActive(waterCamera.get(), true);
    if (waterSprite) ComponentExtension::SetActive(waterSprite.get(), true);
    eng::Vector2 s = ScreenSize(engine());
    // Held by this component as well as handed to the camera and the material, which must share
    // the same texture for the water to show.
    renderTexture = std::make_shared<eng::RenderTexture>(static_cast<int>(s.x), static_cast<int>(s.y), 16,
                                                         eng::RenderTextureFormat::ARGB32);
    if (waterCamera) waterCamera->targetTexture = renderTexture;
    if (waterSprite) {
        std::shared_ptr<eng::Material> m = waterSprite->material();
        m->SetTexture("_WaterTex", renderTexture);
        // An empty path leaves the material's own "_RemapTex" as it is.
        if (!remapTexture.empty())
            m->SetTexture("_RemapTex", ResourcesUtil::Load<eng::Texture2D>(engine(), remapTexture.path));
        waterSprite->SetMaterial(m);
    }
}

void LevelWaterCamera::LateUpdate() {
    if (!waterCamera || !mainCamera) return;
    eng::Transform* from = mainCamera->transform();
    eng::Transform* to = waterCamera->transform();
    // Copied on each LateUpdate, not just at the start, because the main camera may move, turn or
    // zoom during play.
    to->SetPosition(from->position());
    to->SetRotation(from->rotation());
    waterCamera->orthographicSize = mainCamera->orthographicSize;
    if (!waterSprite) return;
    eng::Vector2 s = ScreenSize(engine());
    // Rays through two opposite screen corners meet the plane z = 0 at the corners of the visible
    // rectangle. If they land at (-4, -7) and (6, 7), the sprite is centred on (1, 0) and scaled
    // to 10 by 14.
    eng::Ray ra = mainCamera->ScreenPointToRay({0, 0, 0});
    eng::Ray rb = mainCamera->ScreenPointToRay({s.x, s.y, 0});
    eng::Vector3 a = eng::RaycastUtil::Plane(ra.origin, ra.direction, {0, 0, 0}, {0, 0, 1});
    eng::Vector3 b = eng::RaycastUtil::Plane(rb.origin, rb.direction, {0, 0, 0}, {0, 0, 1});
    ComponentExtension::SetPos(waterSprite.get(), (a + b) * 0.5f);
    // The scale equals the visible size, so the sprite has to measure one unit each way at scale 1
    // to cover the view exactly.
    ComponentExtension::SetLScale(waterSprite.get(), eng::Vector3{b.x - a.x, b.y - a.y, 1});
}
