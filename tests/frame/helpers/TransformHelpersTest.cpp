/*
 * Checks the position, scale and rotation helpers on an object whose parent is displaced, so that
 * a helper working in the wrong space gives a different result. The fixture puts the parent at x =
 * 100 and the object at world (5, 6, 7), which makes its local position (-95, 6, 7). CE takes the
 * transform and SE the scene object; a call on a null target is expected to leave one log entry.
 */
#include <gtest/gtest.h>

#include "HelpersTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "frame/ComponentExtension.h"
#include "frame/SceneObjectExtension.h"

using CE = ComponentExtension;
using SE = SceneObjectExtension;
using eng::Quaternion;
using eng::Vector3;

namespace {
// Compares axis by axis with a small tolerance, as world values pass through the parent's
// transform and may pick up rounding.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformHelpers : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::SceneObject* parent = engine.scene().CreateObject("Parent");
    eng::SceneObject* obj = engine.scene().CreateObject("Obj", parent);
    eng::Transform* t = obj->transform();
    void SetUp() override {
        parent->transform()->SetLocalPosition({100, 0, 0});
        // The parent moves first; in the other order the object would be carried along to x = 105.
        t->SetPosition({5, 6, 7});
    }
};
}  // namespace

TEST_F(TransformHelpers, AxisSettersChangeOnlyTheirAxes) {
    struct Case {
        const char* name;
        void (*apply)(eng::Transform*);
        Vector3 world;
    };
    // Expected values are in world space even for local setters: SetLPosX(1) gives 100 + 1 = 101.
    // The vector overloads read just the named axes, so SetPosY with (1, 2, 3) turns (5, 6, 7)
    // into (5, 2, 7).
    const Case cases[] = {
        {"SetPosY(vector)", [](eng::Transform* c) { CE::SetPosY(c, Vector3{1, 2, 3}); }, {5, 2, 7}},
        {"SetPosX(float)", [](eng::Transform* c) { CE::SetPosX(c, 1); }, {1, 6, 7}},
        {"SetPosXZ(vector)", [](eng::Transform* c) { CE::SetPosXZ(c, Vector3{1, 2, 3}); }, {1, 6, 3}},
        {"SetPosYZ(floats)", [](eng::Transform* c) { CE::SetPosYZ(c, 8, 9); }, {5, 8, 9}},
        {"AddPosXY(vector)", [](eng::Transform* c) { CE::AddPosXY(c, Vector3{1, 2, 3}); }, {6, 8, 7}},
        {"AddPosZ(float)", [](eng::Transform* c) { CE::AddPosZ(c, -7); }, {5, 6, 0}},
        {"SetLPosX is local", [](eng::Transform* c) { CE::SetLPosX(c, 1); }, {101, 6, 7}},
        {"AddLPos", [](eng::Transform* c) { CE::AddLPos(c, 1, 1, 1); }, {6, 7, 8}},
        {"ResetLPos", [](eng::Transform* c) { CE::ResetLPos(c); }, {100, 0, 0}},
        {"ResetPos", [](eng::Transform* c) { CE::ResetPos(c); }, {0, 0, 0}},
        {"SetPositionXY of an object", [](eng::Transform* c) { SE::SetPositionXY(c->sceneObject(), 1, 2); }, {1, 2, 7}},
        {"SetPosY of an object", [](eng::Transform* c) { SE::SetPosY(c->sceneObject(), 0); }, {5, 0, 7}},
        {"AddLocalPositionX", [](eng::Transform* c) { SE::AddLocalPositionX(c->sceneObject(), 2); }, {7, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, as the cases share one object.
        t->SetPosition({5, 6, 7});
        c.apply(t);
        ExpectNear(t->position(), c.world);
    }
}

TEST_F(TransformHelpers, SetPosCopiesAnotherComponentsWorldPosition) {
    eng::SceneObject* other = engine.scene().CreateObject("Other");
    other->transform()->SetPosition({-1, -2, -3});
    CE::SetPos(t, other->transform());
    // Under the parent at 100 this means a local x of -101, so the world value is what gets
    // copied.
    ExpectNear(t->position(), {-1, -2, -3});
}

TEST_F(TransformHelpers, ScaleHelpers) {
    CE::SetLScale(t, 2.0f);
    ExpectNear(t->localScale(), {2, 2, 2});
    // A single float fills both named axes, and each step builds on the scale the last one left.
    CE::SetLScaleXY(t, 3.0f);
    ExpectNear(t->localScale(), {3, 3, 2});
    CE::SetLScaleZ(t, 4);
    SE::SetLScaleX(obj, 5);
    ExpectNear(t->localScale(), {5, 3, 4});
    SE::SetLocalScaleXY(obj, 1, 2);
    ExpectNear(SE::GetLocalScale(obj), {1, 2, 4});
    CE::ResetLScale(t);
    ExpectNear(t->localScale(), {1, 1, 1});
}

TEST_F(TransformHelpers, SetRotZKeepsTheOtherAngles) {
    t->SetRotation(Quaternion::Euler(0, 30, 0));
    CE::SetRotZ(t, 90);
    ExpectNear(t->eulerAngles(), {0, 30, 90});
    // Also compares the rotations themselves, since one rotation can be written as different Euler
    // triples.
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 30, 90)), 1e-3f);
}

TEST_F(TransformHelpers, SingleAxisEulerSettersNormaliseTheOthers) {
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    t->SetLocalRotation(Quaternion::Euler(-10, 0, 0));  // reads back as 350
    SE::SetLocalRotationEulerY(obj, 20);
    ExpectNear(t->localEulerAngles(), {350, 20, 0});
    // The parent's 45 degree roll makes local and world angles differ, so the check below would
    // fail if x were set locally.
    SE::SetRotationEulerX(obj, 15);
    EXPECT_NEAR(t->eulerAngles().x, 15, 1e-3f) << "world rotation, whatever the parent's";
}

TEST_F(TransformHelpers, LookRotationAndResets) {
    SE::SetLookRotation(obj, {1, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->up(), {0, 1, 0});
    t->SetLocalScale({2, 2, 2});
    SE::ResetLocalTRS(obj);
    ExpectNear(t->localPosition(), {0, 0, 0});
    ExpectNear(t->localScale(), {1, 1, 1});
    EXPECT_EQ(SE::GetLocalRotation(obj), Quaternion::identity());
}

TEST_F(TransformHelpers, ANullTargetIsLoggedAndIgnored) {
    helpers_test::ErrorLog log;
    CE::SetPosY(nullptr, 1.0f);
    SE::SetPos(nullptr, Vector3{1, 2, 3});
    EXPECT_EQ(log.errors.size(), 2u);
}
