/*
 * Copies the position and rotation of the chosen bone onto this object in each physics step. The
 * object stays where it is while the ragdoll, its animator or the bone is missing.
 */
#include "toolkit/KinematicBoneFollow.h"

#include "engine/content/ComponentRegistry.h"

void KinematicBoneFollow::FixedUpdate() {
    if (!ragdoll || !ragdoll->virtualAnimator) return;
    if (eng::Transform* t = ragdoll->virtualAnimator->GetBoneTransform(bone))
        transform()->SetPositionAndRotation(t->position(), t->rotation());
}

ENG_COMPONENT(KinematicBoneFollow, "KinematicBoneFollow") {
    r.Field("ragdoll", &KinematicBoneFollow::ragdoll)
        .EnumField("bone", &KinematicBoneFollow::bone, {{"Hips", 0}, {"Spine", 7}, {"Chest", 8}, {"Head", 10}});
}
