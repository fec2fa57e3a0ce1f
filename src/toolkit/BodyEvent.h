// BodyEvent: a relay for the 3D trigger and contact events of the object it sits on. The engine
// reports those only to components on the object concerned; the relay hands them on to whatever
// handler other code put in its slots. Each slot holds at most one handler (assigning replaces it);
// an empty slot ignores its event.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"

class BodyEvent : public eng::Component {
public:
    std::function<void(eng::Collider&)> onZoneStay;
    std::function<void(eng::Collider&)> onZoneEnter;
    std::function<void(eng::Collider&)> onZoneExit;
    std::function<void(const eng::Collision&)> onContactEnter;
    std::function<void(const eng::Collision&)> onContactStay;
    std::function<void(const eng::Collision&)> onContactExit;

    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
};
