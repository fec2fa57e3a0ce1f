/*
 * Each callback tests its slot before calling it, because invoking an empty std::function throws
 * std::bad_function_call. The argument goes on by the same reference, so a handler works on the
 * very object the callback received.
 */
#include "toolkit/BodyEvent.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(BodyEvent, "BodyEvent") {}

void BodyEvent::OnTriggerStay(eng::Collider& other) {
    if (onZoneStay) onZoneStay(other);
}
void BodyEvent::OnTriggerEnter(eng::Collider& other) {
    if (onZoneEnter) onZoneEnter(other);
}
void BodyEvent::OnTriggerExit(eng::Collider& other) {
    if (onZoneExit) onZoneExit(other);
}
void BodyEvent::OnCollisionEnter(const eng::Collision& collision) {
    if (onContactEnter) onContactEnter(collision);
}
void BodyEvent::OnCollisionStay(const eng::Collision& collision) {
    if (onContactStay) onContactStay(collision);
}
void BodyEvent::OnCollisionExit(const eng::Collision& collision) {
    if (onContactExit) onContactExit(collision);
}
