// The level's view onto the touch: the main camera's ray through the pointer, and where it meets
// the play plane z = 0.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace eng {
class Camera;
}

class LevelCamera final : public eng::Component {
public:
    eng::Ref<eng::Camera> mainCamera;

    eng::Ray GetRay() const;
    eng::Vector3 RaycastXY() const;
};
