/*
 * Drives a CameraController from scene fields: Start builds it for the camera on the same object,
 * and LateUpdate refits the goal before easing, so each step heads for the target's current
 * position.
 */
#include "toolkit/CameraFollowRig.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

void CameraFollowRig::Start() {
    auto* cam = GetComponent<eng::Camera>();
    if (!cam) return;
    _controller = std::make_unique<Zelto::CameraController>(*cam, *transform());
    _controller->Stiffness = stiffness;
    // Without a target the controller still exists, so one assigned later is eased to from the
    // current pose.
    if (target) {
        _controller->FitByMoveSphere(forward, target->position(), radius, topMargin, bottomMargin);
        _controller->Converge();
    }
}

void CameraFollowRig::LateUpdate() {
    if (!_controller || !target) return;
    // Copied every frame so that changes to the field take effect while running.
    _controller->Stiffness = stiffness;
    _controller->FitByMoveSphere(forward, target->position(), radius, topMargin, bottomMargin);
    _controller->ManualUpdate(engine().time.deltaTime());
}

ENG_COMPONENT(CameraFollowRig, "CameraFollowRig") {
    r.Field("target", &CameraFollowRig::target)
        .Field("forward", &CameraFollowRig::forward)
        .Field("radius", &CameraFollowRig::radius)
        .Field("topMargin", &CameraFollowRig::topMargin)
        .Field("bottomMargin", &CameraFollowRig::bottomMargin)
        .Field("stiffness", &CameraFollowRig::stiffness);
}
