/*
 * Converts the pointer's screen position into a world ray and a point on the play plane, and sizes
 * and places the main camera so that the banner covers none of the level's view. Each framing is
 * computed from the stored authored view, and Update repeats it when the screen size differs from
 * the last one used.
 */
#include "level/LevelCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/math/RaycastUtil.h"
#include "level/LevelCameraAuthored.h"
#include "sdk/BannerStrip.h"

ENG_COMPONENT(LevelCamera, "LevelCamera") { r.Field("mainCamera", &LevelCamera::mainCamera); }

namespace {
// Must be called before the camera is changed for the first time, since the first call takes the
// camera's current values as the authored ones.
LevelCameraAuthored& AuthoredOf(eng::Camera& cam) {
    if (auto* kept = cam.GetComponent<LevelCameraAuthored>()) return *kept;
    auto* kept = cam.sceneObject()->AddComponent<LevelCameraAuthored>();
    kept->orthographicSize = cam.orthographicSize;
    kept->position = cam.transform()->position();
    return *kept;
}
}  // namespace

LevelCamera::View LevelCamera::AboveStrip(View authored, float stripFraction) {
    // Size s / (1 - f) puts the authored height 2s into the part above the strip; the top edges
    // meet, so the centre drops by the growth.
    View v;
    // The fraction must be below 1. With size 5, y 0 and a strip of 0.2, the size becomes 5 / 0.8
    // = 6.25 and y becomes 5 - 6.25 = -1.25. The top stays at 5, and the strip's top lies at -7.5
    // + 2.5 = -5, the authored bottom.
    v.orthographicSize = authored.orthographicSize / (1.0f - stripFraction);
    v.y = authored.y + authored.orthographicSize - v.orthographicSize;
    return v;
}

eng::Ray LevelCamera::GetRay() const {
    eng::Camera* cam = mainCamera.get();
    if (!cam) cam = eng::Camera::Main(engine().scene());
    eng::InputState* input = eng::InputState::Of(engine());
    eng::Vector2 p = input ? input->pointerPosition() : eng::Vector2{};
    // Without any camera the pointer's pixel position is used directly as world x and y.
    if (!cam) return eng::Ray({p.x, p.y, -10.0f}, {0, 0, 1});
    return cam->ScreenPointToRay({p.x, p.y, 0});
}

eng::Vector3 LevelCamera::RaycastXY() const {
    eng::Ray r = GetRay();
    return eng::RaycastUtil::Plane(r.origin, r.direction, {0, 0, 0}, {0, 0, 1});
}

void LevelCamera::FrameAboveBanner() {
    eng::Camera* cam = mainCamera.get();
    if (!cam || !cam->orthographic) return;
    const LevelCameraAuthored& authored = AuthoredOf(*cam);
    // Recorded only once a usable camera is found, so until then Update keeps trying.
    _framedFor = {static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    View v = AboveStrip({authored.orthographicSize, authored.position.y}, sdk::BannerStrip::Fraction(_framedFor));
    cam->orthographicSize = v.orthographicSize;
    cam->transform()->SetPosition({authored.position.x, v.y, authored.position.z});
}

void LevelCamera::Update() {
    eng::Camera* cam = mainCamera.get();
    if (!cam) return;
    const eng::Vector2 screen{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    if (!(screen == _framedFor)) FrameAboveBanner();
}
