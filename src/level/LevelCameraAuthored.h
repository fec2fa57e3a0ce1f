// LevelCameraAuthored: the main camera's view as the scene authored it (orthographic size and
// position), stored on the camera's object the first time a level frames it. Every later framing
// starts from these values, never from the camera's framed ones.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class LevelCameraAuthored final : public eng::Component {
public:
    float orthographicSize = 0.0f;
    eng::Vector3 position;
};
