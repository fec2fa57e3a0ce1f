/*
 * Forwards the break force only when a handler is set, since calling an empty std::function
 * throws.
 */
#include "toolkit/JointEvent.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(JointEvent, "JointEvent") {}

void JointEvent::OnJointBreak2D(eng::Joint2D& joint) {
    if (onJointBreak) onJointBreak(joint.breakForce);
}
