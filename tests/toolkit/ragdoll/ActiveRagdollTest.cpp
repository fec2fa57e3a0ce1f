/*
 * Checks a ragdoll whose physical bones are driven towards an animated copy of the same skeleton.
 * The fixture writes a small avatar and clip to a temporary folder and builds a real body with one
 * jointed bone. SetComponent then creates the virtual body and attaches a follower to the jointed
 * bone. From there the clip poses the virtual bone, the follower turns that pose into a joint
 * target, and the joint's drive pulls the real bone after it. SetComponent has to succeed before
 * the joints or the virtual animator can be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/ConfigurableJoint.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "toolkit/ActiveRagdoll.h"
#include "toolkit/ActiveRagdollJoint.h"
#include "toolkit/HumanoidAnimator.h"

using namespace eng;

// A skin carrier: the set-up leaves objects with one (and what is below them) out of the copy.
class SkinnedMeshRenderer : public Component {};

namespace {

// A content folder of its own with a two-bone avatar and a clip.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() {
        // The test's name is part of the path, so tests of this fixture do not write into or
        // delete each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("ragdoll_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Write opens a file stream, which does not create missing folders and reports no error
        // here, so Rig has to exist first.
        std::filesystem::create_directories(dir / "Rig");
        Write("Rig/Avatar.json", R"({"bones": {"Hips": "Hips", "LeftUpperLeg": "Hips/LeftUpperLeg"}})");
        // Both keys, at 0 and 2 seconds, hold 30 degrees about x. The pose is constant, so the
        // checks do not depend on which moment of the clip is playing.
        Write("Rig/Swing.json", R"({"length": 2, "tracks": {"LeftUpperLeg": [[0, 30, 0, 0], [2, 30, 0, 0]]}})");
        engine.AddSystem<Resources>(engine, dir.string());
        engine.time.fixedDeltaTime = 0.01f;
        // Without gravity the leg hangs under no load, and only the joint and its drive decide
        // where it settles.
        Physics3D::Of(engine).gravity = {};
    }
    // This body runs before the members are destroyed, so the engine still exists when its content
    // folder is removed.
    ~RagdollTest() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    SceneObject* Obj(const std::string& name, SceneObject* parent, Vector3 local = {}) {
        SceneObject* o = engine.scene().CreateObject(name, parent);
        o->transform()->SetLocalPosition(local);
        return o;
    }
    // Ragdoll / RealBody (animator) / Hips (kinematic) / LeftUpperLeg (jointed), plus a skin.
    ActiveRagdoll* Build() {
        SceneObject* root = Obj("Ragdoll", nullptr);
        SceneObject* real = Obj("RealBody", root);
        // Content paths are relative to the fixture's folder and leave out the .json extension.
        real->AddComponent<HumanoidAnimator>()->avatar.path = "Rig/Avatar";
        SceneObject* hips = Obj("Hips", real, {0, 1, 0});
        // Being kinematic, the hips are not moved by forces and give the leg a fixed anchor. They
        // have no joint, so they get no follower, and the leg is the single one that the tests
        // count.
        hips->AddComponent<Rigidbody>()->isKinematic = true;
        hips->AddComponent<CapsuleCollider>()->radius = 0.1f;
        SceneObject* leg = Obj("LeftUpperLeg", hips, {0, -0.1f, 0});
        leg->AddComponent<Rigidbody>();
        auto* c = leg->AddComponent<CapsuleCollider>();
        c->radius = 0.08f;
        c->height = 0.5f;
        c->center = {0, -0.25f, 0};
        auto* j = leg->AddComponent<ConfigurableJoint>();
        j->connectedBody = Ref<Rigidbody>(hips->GetComponent<Rigidbody>());
        SceneObject* skin = Obj("Skin", real);
        skin->AddComponent<SkinnedMeshRenderer>();
        // A child below the skin shows that the whole subtree is skipped, not just the object with
        // the renderer.
        Obj("Bone", skin);
        auto* ragdoll = root->AddComponent<ActiveRagdoll>();
        // This is the one reference given by hand. SetComponent fills in virtualBody,
        // virtualAnimator and joints.
        ragdoll->realBody = Ref<SceneObject>(real);
        return ragdoll;
    }
    std::filesystem::path dir;
    Engine engine;
};

TEST_F(RagdollTest, SetUpBuildsTheVirtualBodyAndTheFollowers) {
    ActiveRagdoll* ragdoll = Build();
    std::vector<std::string> lines;
    auto sub = Log::messageReceived().Connect([&](const LogMessage& m) { lines.push_back(m.condition); });
    ASSERT_TRUE(ragdoll->SetComponent());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VirtualBodyを作成します"), lines.end());

    SceneObject* v = ragdoll->virtualBody.get();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->name(), "VirtualBody");
    // The copy is a sibling of the real body, not a child, so movement of the real body is not
    // passed on to it through the hierarchy.
    EXPECT_EQ(v->transform()->parent(), ragdoll->transform());
    auto* capsule = v->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->center, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->height, 2.1f);
    EXPECT_NE(v->GetComponent<Rigidbody>(), nullptr);
    ASSERT_TRUE(ragdoll->virtualAnimator);
    EXPECT_EQ(ragdoll->virtualAnimator->avatar.path, "Rig/Avatar");
    EXPECT_TRUE(ragdoll->virtualAnimator->alwaysAnimate);
    // The bones are copied with their local poses; the skin and its subtree are not.
    Transform* vleg = v->transform()->Find("Hips/LeftUpperLeg");
    ASSERT_NE(vleg, nullptr);
    EXPECT_EQ(vleg->localPosition(), Vector3(0, -0.1f, 0));
    EXPECT_EQ(v->transform()->Find("Skin"), nullptr);
    // The copied leg has no rigidbody, collider or joint, so physics does not act on it and the
    // animator alone can pose it.
    EXPECT_TRUE(vleg->sceneObject()->components().size() == 1);  // a bare transform

    ASSERT_EQ(ragdoll->joints.size(), 1u);
    ActiveRagdollJoint* j = ragdoll->GetJoint(HumanBodyBones::LeftUpperLeg);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->target.get(), vleg);
    // In this mode the joint turns by its slerpDrive, the drive that spring and damper are written
    // to on enabling.
    EXPECT_EQ(j->joint->rotationDriveMode, RotationDriveMode::Slerp);
    EXPECT_NE(j->collider.get(), nullptr);
    // A bone without a follower gives null, so callers have to check the result.
    EXPECT_EQ(ragdoll->GetJoint(HumanBodyBones::Head), nullptr);

    // Run again: the virtual body is kept and the follower reused.
    ASSERT_TRUE(ragdoll->SetComponent());
    EXPECT_EQ(ragdoll->virtualBody.get(), v);
    EXPECT_EQ(ragdoll->joints.size(), 1u);
    // The list alone could hide a second component added to the same bone, so the bone itself is
    // searched too.
    EXPECT_EQ(j->sceneObject()->GetComponentsInChildren<ActiveRagdollJoint>().size(), 1u);
}

TEST_F(RagdollTest, SetUpStopsWithoutARealBodyOrItsAnimator) {
    struct Case {
        const char* what;
        const char* error;
    };
    const Case cases[] = {{"no real body", "realBody に値をセットしてください"},
                          {"no animator", "realBody のAnimatorが不正です"},
                          {"no avatar", "realBody のAnimatorが不正です"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case damages its ragdoll in a different way, so each starts from a fresh one.
        ActiveRagdoll* ragdoll = Build();
        // Fetched before realBody may be cleared, because the checks after the failure still need
        // the object.
        SceneObject* real = ragdoll->realBody.get();
        if (std::string(k.what) == "no real body") ragdoll->realBody = {};
        // Removed at once, so that SetComponent already finds the animator missing in this same
        // frame.
        if (std::string(k.what) == "no animator") engine.scene().DestroyImmediate(real->GetComponent<HumanoidAnimator>());
        if (std::string(k.what) == "no avatar") real->GetComponent<HumanoidAnimator>()->avatar.path = "";
        std::vector<std::string> errors;
        auto sub = Log::messageReceived().Connect([&](const LogMessage& m) {
            if (m.type == LogType::Error) errors.push_back(m.condition);
        });
        EXPECT_FALSE(ragdoll->SetComponent());
        // Stops here if nothing was logged, since back() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), k.error);
        // A failed set-up must leave nothing half built: no virtual body, and no followers on the
        // real bones.
        EXPECT_FALSE(ragdoll->virtualBody);
        EXPECT_EQ(real->GetComponentsInChildren<ActiveRagdollJoint>().size(), 0u);
        engine.scene().DestroyImmediate(ragdoll->sceneObject());
    }
}

TEST_F(RagdollTest, TargetRotationFollowsTheVirtualBonesLocalRotation) {
    ActiveRagdoll* ragdoll = Build();
    ASSERT_TRUE(ragdoll->SetComponent());
    ActiveRagdollJoint* j = ragdoll->joints[0].get();
    // The virtual bone at the real bone's start: no pull.
    EXPECT_LT(Quaternion::Angle(j->TargetRotation(), Quaternion::identity()), 1e-3f);
    // Default axes (x, y): the joint frame is the bone's own, so the target is the inverse turn.
    j->target->SetLocalRotation(Quaternion::AngleAxis(40, {1, 0, 0}));
    EXPECT_LT(Quaternion::Angle(j->TargetRotation(), Quaternion::AngleAxis(-40, {1, 0, 0})), 1e-3f);
    // Joint axes along z and y: the same bone turn is a turn about the joint's x (world z).
    j->joint->axis = {0, 0, 1};
    // SetComponent is called again so that the follower works with the changed axis. The target is
    // still turned 40 degrees about x at this moment, yet the result below is a pure turn about
    // one axis, so the start rotation is not taken from the target's current pose.
    j->SetComponent(*j->joint, j->target.get(), HumanBodyBones::LeftUpperLeg);
    j->target->SetLocalRotation(Quaternion::AngleAxis(40, {0, 0, 1}));
    EXPECT_LT(Quaternion::Angle(j->TargetRotation(), Quaternion::AngleAxis(-40, {1, 0, 0})), 1e-3f);
}

TEST_F(RagdollTest, EnablingSetsTheDrivesAndTheRealBoneFollowsTheAnimation) {
    ActiveRagdoll* ragdoll = Build();
    ASSERT_TRUE(ragdoll->SetComponent());
    // The virtual animator exists only after SetComponent, so the clip cannot be assigned earlier.
    ragdoll->virtualAnimator->clip.path = "Rig/Swing";
    ActiveRagdollJoint* j = ragdoll->joints[0].get();

    // Spring 0: no pull, but the force limit is still set.
    ragdoll->SetEnabled(false);
    ragdoll->spring = 0;
    ragdoll->damper = 3;
    ragdoll->SetEnabled(true);
    EXPECT_EQ(j->joint->slerpDrive.positionSpring, 0.0f);
    EXPECT_EQ(j->joint->slerpDrive.positionDamper, 3.0f);
    // This literal is slightly below the largest float, so the exact comparison would fail with
    // numeric_limits max, which is the value expected for maxAngularVelocity.
    EXPECT_EQ(j->joint->slerpDrive.maximumForce, 3.402823e38f);
    EXPECT_EQ(j->joint->projectionMode, JointProjectionMode::PositionAndRotation);
    EXPECT_EQ(j->rigidbody->maxAngularVelocity, std::numeric_limits<float>::max());

    ragdoll->SetEnabled(false);
    ragdoll->spring = 300;
    ragdoll->damper = 10;
    ragdoll->SetEnabled(true);
    EXPECT_EQ(j->joint->slerpDrive.positionSpring, 300.0f);
    for (int i = 0; i < 120; ++i) engine.Frame();
    Transform* real = j->transform();
    // The first check proves that the clip reaches the virtual bone. Without it, two bones both
    // resting at their start would pass the second. The real bone gets the wider limit of 2
    // degrees because a spring and damper pull it there instead of setting its pose.
    EXPECT_LT(Quaternion::Angle(j->target->localRotation(), Quaternion::AngleAxis(30, {1, 0, 0})), 0.5f);
    EXPECT_LT(Quaternion::Angle(real->localRotation(), j->target->localRotation()), 2.0f);
}

}  // namespace
