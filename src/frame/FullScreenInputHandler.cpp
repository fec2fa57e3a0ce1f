/*
 * Turns a pointer position inside the screen into one hit on the receiver, appended after the hits
 * already in the list. The hit lies distanceFromCamera along the attached camera's forward axis,
 * or from the world origin when no camera is set. The two position fields change only along with a
 * hit, so a rejected test leaves the last claimed position.
 */
#include "frame/FullScreenInputHandler.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"

namespace Zelto {

ENG_COMPONENT(FullScreenInputHandler, "FullScreenInputHandler") {
    r.Field("attachedCamera", &FullScreenInputHandler::attachedCamera)
        .Field("receiver", &FullScreenInputHandler::receiver)
        .Field("distanceFromCamera", &FullScreenInputHandler::distanceFromCamera);
}

eng::Camera* FullScreenInputHandler::eventCamera() const { return attachedCamera.get(); }

void FullScreenInputHandler::Raycast(const eng::PointerEventData& event, std::vector<eng::RaycastResult>& hits) {
    eng::InputState* in = hasEngine() ? eng::InputState::Of(engine()) : nullptr;
    if (!in) return;
    const float w = static_cast<float>(in->screen().width);
    const float h = static_cast<float>(in->screen().height);
    const eng::Vector2 pos = event.position;
    // The upper bounds are exclusive, so a zero-sized screen rejects every position and the
    // division by the shorter side is never reached with 0.
    if (pos.x < 0 || pos.x >= w || pos.y < 0 || pos.y >= h) return;
    // Without a receiver there is nobody to claim the pointer for; later testers may still want it.
    if (!receiver) return;

    eng::Vector3 camPos{}, camForward = eng::Vector3::forward();
    if (eng::Camera* cam = attachedCamera.get()) {
        camPos = cam->transform()->position();
        camForward = cam->transform()->forward();
    }
    eng::RaycastResult r;
    r.object = receiver;
    r.module = this;
    r.distance = distanceFromCamera;
    r.index = static_cast<int>(hits.size());
    r.depth = 0;
    r.sortingLayer = 0;
    r.sortingOrder = 0;
    r.worldPosition = camPos + camForward * distanceFromCamera;
    r.worldNormal = -camForward;
    r.screenPosition = pos;
    hits.push_back(r);

    // On a 1080 x 1920 screen (540, 960) becomes (0.5, 0.889); the longer axis can exceed 1.
    NormalizedScreenPosition = pos / std::min(w, h);
    ScreenPosition = pos;
}

}  // namespace Zelto
