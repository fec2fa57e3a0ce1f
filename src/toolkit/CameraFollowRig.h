// CameraFollowRig: frames a moving object with a CameraController — every frame the sphere of
// `radius` around `target` is fitted along `forward` with the margins, and the camera eases there.
// The first frame converges at once, so the first picture is already framed.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/CameraController.h"

class CameraFollowRig final : public eng::Component {
public:
    eng::Ref<eng::Transform> target;
    eng::Vector3 forward{0, 0, 1};
    float radius = 1.0f;
    float topMargin = 0.1f, bottomMargin = 0.1f;
    float stiffness = 2.0f;

    void Start() override;
    void LateUpdate() override;
    Zelto::CameraController* controller() const { return _controller.get(); }

private:
    std::unique_ptr<Zelto::CameraController> _controller;
};
