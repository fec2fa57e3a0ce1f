/*
 * Passes engine callbacks on to the handler slots by reference. Each slot is tested first because
 * calling an empty std::function throws std::bad_function_call.
 */
#include "toolkit/Body2DEvent.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(Body2DEvent, "Body2DEvent") {}

void Body2DEvent::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (onContactEnter2D) onContactEnter2D(collision);
}

void Body2DEvent::OnCollisionStay2D(const eng::Collision2D& collision) {
    if (onContactStay2D) onContactStay2D(collision);
}

void Body2DEvent::OnTriggerEnter2D(eng::Collider2D& other) {
    if (onZoneEnter2D) onZoneEnter2D(other);
}
