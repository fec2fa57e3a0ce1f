// Body2DEvent: a relay for the 2D contacts and trigger entries of the object it sits on. The engine
// reports those only to components on the object concerned; the relay hands them on to whatever
// handler other code put in its slots, so a gimmick can react to bodies it does not own. Each slot
// holds at most one handler (assigning replaces it); an empty slot ignores its event.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

class Body2DEvent : public eng::Component {
public:
    std::function<void(const eng::Collision2D&)> onContactEnter2D;
    std::function<void(const eng::Collision2D&)> onContactStay2D;
    std::function<void(eng::Collider2D&)> onZoneEnter2D;

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    void OnCollisionStay2D(const eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
