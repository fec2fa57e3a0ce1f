// Zelto::FullScreenInputHandler: the full-screen input surface. A hit tester of the UI event
// system that claims every on-screen pointer for one receiver object (the one carrying
// InputManager). It runs after the UI's own hit tests, so buttons take their touches first.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HitTester.h"

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace Zelto {

class FullScreenInputHandler : public eng::HitTester {
public:
    eng::Ref<eng::Camera> attachedCamera;
    eng::Ref<eng::SceneObject> receiver;
    float distanceFromCamera = 0.0f;

    // Last pointer position divided by the shorter screen side, and in screen pixels.
    eng::Vector2 NormalizedScreenPosition{};
    eng::Vector2 ScreenPosition{};

    void Raycast(const eng::PointerEventData& event, std::vector<eng::RaycastResult>& hits) override;
    eng::Camera* eventCamera() const override;
};

}  // namespace Zelto
