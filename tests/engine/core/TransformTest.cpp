// Transforms: world and local pose through a parent chain, and re-parenting with and without
// keeping the world pose.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// q and -q describe the same rotation, so the dot product of two matching unit quaternions may be
// 1 or -1; the absolute value accepts both.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f); }

class TransformTest : public ::testing::Test {
protected:
    // The expected numbers in the tests derive from these poses. The parent's scale is uniform, so
    // the child's world scale is a plain per-axis product without shear: (0.5, 1, 1) * 2 = (1, 2,
    // 2).
    TransformTest() {
        parent = engine.scene().CreateObject("Parent")->transform();
        child = engine.scene().CreateObject("Child", parent->sceneObject())->transform();
        parent->SetLocalPosition({1, 2, 0});
        parent->SetLocalEulerAngles({0, 0, 90});
        parent->SetLocalScale({2, 2, 2});
        child->SetLocalPosition({1, 0, 0});
        child->SetLocalEulerAngles({0, 0, 45});
        child->SetLocalScale({0.5f, 1, 1});
    }
    eng::Engine engine;
    eng::Transform* parent = nullptr;
    eng::Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
    ExpectNear(child->position(), {1, 4, 0});  // (1,0,0) scaled by 2, turned 90° about z
    ExpectSameRotation(child->rotation(), Quaternion::Euler(0, 0, 135));
    ExpectNear(child->lossyScale(), {1, 2, 2});
    ExpectNear(child->up(), Quaternion::Euler(0, 0, 135) * Vector3::up());
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 2})), {3, -1, 2});
    EXPECT_EQ(child->root(), parent);
    EXPECT_TRUE(child->IsChildOf(parent));
    EXPECT_EQ(parent->Find("Child"), child);
}

TEST_F(TransformTest, WorldSettersWriteTheMatchingLocalValues) {
    child->SetPosition({-1, 2, 4});
    ExpectNear(child->position(), {-1, 2, 4});
    // Undoes the parent step by step: minus its position gives (-2, 0, 4), turned back by 90°
    // about z gives (0, 2, 4), and divided by its scale of 2 gives (0, 1, 2).
    ExpectNear(child->localPosition(), {0, 1, 2});
    child->SetRotation(Quaternion::Euler(0, 0, 10));
    ExpectSameRotation(child->localRotation(), Quaternion::Euler(0, 0, -80));
    // By default the offset is in world axes: y grows by exactly 1 although the child is turned by
    // 10° and its parent is scaled by 2.
    child->Translate({0, 1, 0});
    ExpectNear(child->position(), {-1, 3, 4});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    eng::Transform* other = engine.scene().CreateObject("Other")->transform();
    other->SetLocalPosition({10, 0, 0});
    other->SetLocalEulerAngles({0, 90, 0});
    other->SetLocalScale({4, 4, 4});

    Vector3 pos = child->position();
    Quaternion rot = child->rotation();
    Vector3 scale = child->lossyScale();
    // With true, the local values are rewritten so that the world pose survives the new parent's
    // offset, turn and scale of 4.
    child->SetParent(other, true);
    EXPECT_EQ(child->parent(), other);
    ExpectNear(child->position(), pos);
    ExpectSameRotation(child->rotation(), rot);
    ExpectNear(child->lossyScale(), scale);

    Vector3 local = child->localPosition();
    // With false, the local values stay as they are. Without a parent local and world space
    // coincide, so the old local position becomes the world position.
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->position(), local);
    // Parent, Other and the now detached Child.
    EXPECT_EQ(engine.scene().roots().size(), 3u);
}

// Accepting this move would close a loop in the hierarchy. The call must leave both parent links
// unchanged and log one error, which is measured against the count taken beforehand.
TEST_F(TransformTest, CannotMoveUnderItsOwnDescendant) {
    int errors = eng::Log::Count(eng::LogType::Error);
    parent->SetParent(child, true);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(eng::Log::Count(eng::LogType::Error), errors + 1);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDisablesComponents) {
    struct Probe : eng::Component {
        int disables = 0;
        void OnDisable() override { ++disables; }
    };
    auto* probe = child->sceneObject()->AddComponent<Probe>();
    eng::SceneObject* hidden = engine.scene().CreateObject("Hidden");
    hidden->SetActive(false);
    // The probe's own enabled flag is never touched. Its state also depends on its ancestors, so
    // moving below an inactive object must call OnDisable exactly once.
    child->SetParent(hidden->transform(), false);
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(probe->isActiveAndEnabled());
}

}  // namespace
