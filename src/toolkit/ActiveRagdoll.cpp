/*
 * Ties a physical humanoid to an animated copy of its skeleton. SetComponent prepares the pair: it
 * maps transforms to avatar bones, creates the copy if there is none, wires a follower to each
 * jointed bone below the real body's root and collects the followers in joints. OnEnable later
 * goes through that list to apply the shared drive settings, and GetJoint searches it by bone. The
 * two skeletons are matched by name path, so their object names must stay the same.
 */
#include "toolkit/ActiveRagdoll.h"

#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics3d/CapsuleCollider.h"

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

void ActiveRagdoll::OnEnable() {
    for (auto& ref : joints) {
        ActiveRagdollJoint* j = ref.get();
        if (!j) continue;
        if (j->joint) j->joint->projectionMode = eng::JointProjectionMode::PositionAndRotation;
        if (j->rigidbody) j->rigidbody->maxAngularVelocity = std::numeric_limits<float>::max();
        // The drive values are copied to the joint here, so a later change to spring, damper or
        // force does not reach it until this runs again.
        j->SetRotationDrive(spring, damper, force);
    }
}

// Returns the first match. Several followers can carry LastBone, the mark for joints outside the
// avatar, so a search for that value finds just one of them.
ActiveRagdollJoint* ActiveRagdoll::GetJoint(HumanBodyBones bone) const {
    for (auto& ref : joints)
        if (ref && ref->bone == bone) return ref.get();
    return nullptr;
}

namespace {

// Children carrying a skinned mesh (the visible skin) have no place in the copy.
bool IsSkinned(const eng::SceneObject& o) {
    for (const auto& c : o.components()) {
        std::string n = c->TypeName();
        // Compares the last 19 characters, so a type name with a prefix matches too. The length
        // test comes first because the unsigned subtraction would wrap on shorter names.
        if (n.size() >= 19 && n.compare(n.size() - 19, 19, "SkinnedMeshRenderer") == 0) return true;
    }
    return false;
}

}  // namespace

void ActiveRagdoll::CopyHierarchy(Transform* from, Transform* to) {
    for (size_t i = 0; i < from->childCount(); ++i) {
        Transform* child = from->GetChild(i);
        // Skipping the object also leaves out everything below it.
        if (IsSkinned(*child->sceneObject())) continue;
        // The name must be carried over unchanged, since AddFollowers looks up the copy by its
        // path of names. Beyond that only the local pose is copied, no components.
        eng::SceneObject* copy = sceneObject()->scene()->CreateObject(child->sceneObject()->name(), to->sceneObject());
        Transform* t = copy->transform();
        t->SetLocalScale(child->localScale());
        t->SetLocalPosition(child->localPosition());
        t->SetLocalRotation(child->localRotation());
        CopyHierarchy(child, t);
    }
}

void ActiveRagdoll::AddFollowers(Transform* node, const std::string& path,
                                 const std::map<Transform*, HumanBodyBones>& bones) {
    for (size_t i = 0; i < node->childCount(); ++i) {
        Transform* child = node->GetChild(i);
        // The path is relative to the real body's root, whose own name is left out, so the same
        // path can be looked up from the virtual body's root.
        std::string childPath = path.empty() ? child->sceneObject()->name() : path + "/" + child->sceneObject()->name();
        if (auto* joint = child->GetComponent<eng::ConfigurableJoint>()) {
            auto* follower = child->GetComponent<ActiveRagdollJoint>();
            // An existing follower is reused, so repeating the set-up does not add a second one.
            if (!follower) follower = child->sceneObject()->AddComponent<ActiveRagdollJoint>();
            auto it = bones.find(child);
            // The error does not stop the set-up: the joint is still wired to its counterpart,
            // with LastBone as its bone.
            if (it == bones.end())
                eng::Log::Error("[ActiveRagdoll.SetComponent] \"" + child->sceneObject()->Path() +
                                "\" has a joint but is no humanoid bone of the avatar");
            follower->SetComponent(*joint, virtualBody->transform()->Find(childPath),
                                   it == bones.end() ? HumanBodyBones::LastBone : it->second);
        }
        AddFollowers(child, childPath, bones);
    }
}

bool ActiveRagdoll::SetComponent() {
    // Both checks come before any change, so a failed call leaves the objects and the joint list
    // as they were.
    if (!realBody) {
        eng::Log::Error("realBody に値をセットしてください");
        return false;
    }
    auto* realAnimator = realBody->GetComponent<HumanoidAnimator>();
    if (!realAnimator || !realAnimator->hasAvatar()) {
        eng::Log::Error("realBody のAnimatorが不正です");
        return false;
    }
    // Inverts the animator's lookup from bone to transform, so that AddFollowers can ask which
    // bone a transform is. Bones the avatar does not map are left out.
    std::map<Transform*, HumanBodyBones> bones;
    for (int i = 0; i < static_cast<int>(HumanBodyBones::LastBone); ++i)
        if (Transform* t = realAnimator->GetBoneTransform(static_cast<HumanBodyBones>(i)))
            bones[t] = static_cast<HumanBodyBones>(i);

    // An existing virtual body is kept as it is; bones added to the real body since then are not
    // copied into it.
    if (!virtualBody) {
        eng::Log::Info("VirtualBodyを作成します");
        eng::SceneObject* v = sceneObject()->scene()->CreateObject("VirtualBody", sceneObject());
        Transform* rt = realBody->transform();
        v->transform()->SetLocalPosition(rt->localPosition());
        v->transform()->SetLocalRotation(rt->localRotation());
        v->transform()->SetLocalScale(rt->localScale());
        // The copy is moved by its animator: a kinematic body with a trigger capsule, so it neither
        // falls nor pushes the real body it overlaps.
        auto* body = v->AddComponent<eng::Rigidbody>();
        body->isKinematic = true;
        auto* capsule = v->AddComponent<eng::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->height = 2.1f;
        capsule->isTrigger = true;
        auto* anim = v->AddComponent<HumanoidAnimator>();
        anim->alwaysAnimate = true;
        anim->avatar = realAnimator->avatar;
        virtualAnimator = eng::Ref<HumanoidAnimator>(anim);
        virtualBody = eng::Ref<eng::SceneObject>(v);
        CopyHierarchy(rt, v->transform());
    }
    AddFollowers(realBody->transform(), "", bones);
    // Rebuilt from the hierarchy, so repeated runs neither list a follower twice nor keep entries
    // for removed ones.
    joints.clear();
    for (ActiveRagdollJoint* j : realBody->GetComponentsInChildren<ActiveRagdollJoint>())
        joints.emplace_back(j);
    return true;
}

ENG_COMPONENT(ActiveRagdoll, "ActiveRagdoll") {
    r.Field("realBody", &ActiveRagdoll::realBody)
        .Field("virtualBody", &ActiveRagdoll::virtualBody)
        .Field("virtualAnimator", &ActiveRagdoll::virtualAnimator)
        .Field("joints", &ActiveRagdoll::joints)
        .Field("spring", &ActiveRagdoll::spring)
        .Field("damper", &ActiveRagdoll::damper)
        .Field("force", &ActiveRagdoll::force);
}
