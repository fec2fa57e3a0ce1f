// KinematicBoneFollow: keeps a kinematic body on the pose of one bone of an active ragdoll's
// animated copy, every physics step — the root bone (hips) of a ragdoll that walks with its
// animation while the joints below it follow by their drives.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ActiveRagdoll.h"
#include "toolkit/HumanBodyBones.h"

class KinematicBoneFollow final : public eng::Component {
public:
    eng::Ref<ActiveRagdoll> ragdoll;
    HumanBodyBones bone = HumanBodyBones::Hips;

    void FixedUpdate() override;
};
