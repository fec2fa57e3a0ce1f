#include "toolkit/JointEvent.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(JointEvent, "JointEvent") {}

// The force that broke the joint, as the step measured it; the threshold is known to whoever set it.
void JointEvent::OnJointBreak2D(eng::Joint2D& joint) {
    if (onJointBreak) onJointBreak(joint.reactionForce().Magnitude());
}
