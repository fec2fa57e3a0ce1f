#include "level/LevelCamera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/math/RaycastUtil.h"

ENG_COMPONENT(LevelCamera, "LevelCamera") { r.Field("mainCamera", &LevelCamera::mainCamera); }

eng::Ray LevelCamera::GetRay() const {
    eng::Camera* cam = mainCamera.get();
    if (!cam) cam = eng::Camera::Main(engine().scene());
    eng::InputState* input = eng::InputState::Of(engine());
    eng::Vector2 p = input ? input->pointerPosition() : eng::Vector2{};
    if (!cam) return eng::Ray({p.x, p.y, -10.0f}, {0, 0, 1});
    return cam->ScreenPointToRay({p.x, p.y, 0});
}

eng::Vector3 LevelCamera::RaycastXY() const {
    eng::Ray r = GetRay();
    return eng::RaycastUtil::Plane(r.origin, r.direction, {0, 0, 0}, {0, 0, 1});
}
