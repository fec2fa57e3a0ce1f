/*
 * Loads prefab templates from the test content, instantiates them into the fixture's scene and
 * compares the clones with the template. Each loaded prefab keeps a prototype, reached through
 * root(), which is copied for each clone and must never wake or change. The later tests cover
 * templates built from other templates, where overrides apply to one instance only.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Prefab.h"
#include "engine/core/Transform.h"

using namespace content_test;
using eng::SceneObject;
using eng::Vector3;

namespace {
// Compares by component with a small tolerance, since positions and angles pass through float
// transform arithmetic.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

class PrefabTest : public ContentFixture {};

TEST_F(PrefabTest, CloneRemapsReferencesIntoTheClone) {
    auto pair = resources.Load<eng::Prefab>("Prefabs/Pair");
    ASSERT_TRUE(pair);
    SceneObject* clone = pair->Instantiate(scene());
    ASSERT_TRUE(clone);
    SceneObject* a = clone->Find("A");
    SceneObject* b = clone->Find("B");
    ASSERT_TRUE(a && b);
    auto* body = a->GetComponent<ProbeBody>();
    ASSERT_TRUE(body);
    ProbeLink* cloneLink = b->GetComponent<ProbeLink>();
    // The prototype's own link is fetched so the test can rule out a pointer copied over
    // unchanged.
    const ProbeLink* protoLink = pair->root().Find("B")->GetComponent<ProbeLink>();
    EXPECT_EQ(body->link.get(), cloneLink) << "points at the clone's sibling";
    EXPECT_NE(body->link.get(), protoLink);
    EXPECT_EQ(body->target.get(), clone) << "\"\" is the root";
    ASSERT_EQ(body->friends.size(), 2u);
    // A component may refer to itself; the clone's entry must then be the clone, not the
    // prototype.
    EXPECT_EQ(body->friends[0].get(), body);
    EXPECT_EQ(body->friends[1].get(), b->GetComponent<ProbeBody>()) << "lists of references are remapped too";
    // ProbeBody stores the link it sees in Awake, so this fails if references are filled in only
    // after Awake has run.
    EXPECT_EQ(body->linkAtAwake, cloneLink) << "references are in place before Awake";
    EXPECT_EQ(body->awakeCount, 1);
}

TEST_F(PrefabTest, CloneCopiesEveryObjectPropertyAndField) {
    auto pair = resources.Load<eng::Prefab>("Prefabs/Pair");
    ASSERT_TRUE(pair);
    SceneObject* parent = scene().CreateObject("Parent");
    // The parent is moved off the origin so that local and world positions differ: 10 + 1 gives x
    // = 11, while the local x stays 1.
    parent->transform()->SetPosition({10, 0, 0});
    SceneObject* clone = pair->Instantiate(*parent);
    ASSERT_EQ(clone->parent(), parent);
    ExpectNear(clone->transform()->localPosition(), {1, 2, 0});
    ExpectNear(clone->transform()->position(), {11, 2, 0});  // template placement is relative to the parent
    SceneObject* a = clone->Find("A");
    EXPECT_EQ(a->layer, 10);
    EXPECT_EQ(a->tag, "Grab");
    ExpectNear(a->transform()->localScale(), {2, 2, 2});
    ExpectNear(a->transform()->localEulerAngles(), {0, 0, 45});
    auto* body = a->GetComponent<ProbeBody>();
    EXPECT_EQ(body->hits, 3);
    EXPECT_EQ(body->sprite.path, "Sprites/Candy");
    EXPECT_EQ(body->mode, ProbeMode::Jump);
    // The green channel equals byte value 128 scaled to the 0 to 1 range, about 0.502.
    EXPECT_FLOAT_EQ(body->tint.g, 128 / 255.0f);
    SceneObject* b = clone->Find("B");
    EXPECT_FALSE(b->activeSelf());
    auto* bBody = b->GetComponent<ProbeBody>();
    // The component's enabled flag is copied separately from the object's active flag, so both are
    // checked on B.
    EXPECT_FALSE(bBody->enabled());
    EXPECT_EQ(bBody->weights, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(bBody->awakeCount, 0) << "inactive objects do not awake";
}

TEST_F(PrefabTest, ClonesAreIndependentAndThePrototypeStaysInert) {
    auto pair = resources.Load<eng::Prefab>("Prefabs/Pair");
    SceneObject* one = pair->Instantiate(scene());
    SceneObject* two = pair->Instantiate(scene());
    auto* b1 = one->Find("A")->GetComponent<ProbeBody>();
    auto* b2 = two->Find("A")->GetComponent<ProbeBody>();
    // Changing one clone must reach neither the other clone nor the prototype, which both keep the
    // 3 from the file.
    b1->hits = 99;
    EXPECT_EQ(b2->hits, 3);
    EXPECT_EQ(b2->link.get(), two->Find("B")->GetComponent<ProbeLink>());
    // The prototype's count stays 0 even after two clones, so Awake runs on the copies alone.
    EXPECT_EQ(pair->root().Find("A")->GetComponent<ProbeBody>()->awakeCount, 0);
    EXPECT_EQ(pair->root().Find("A")->GetComponent<ProbeBody>()->hits, 3);
}

TEST_F(PrefabTest, NestedInstancesTakeOverridesAndKeepTheirTemplateIntact) {
    auto room = resources.Load<eng::Prefab>("Prefabs/Room");
    ASSERT_TRUE(room);
    SceneObject* clone = room->Instantiate(scene());
    SceneObject* left = clone->Find("Left");
    SceneObject* right = clone->Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->layer, 3);
    ExpectNear(left->transform()->localPosition(), {-5, 0, 0});
    // Only Left carries the override: its id is 5 while Right keeps the template's 1.
    EXPECT_EQ(left->GetComponent<ProbeLink>()->id, 5);
    EXPECT_EQ(right->GetComponent<ProbeLink>()->id, 1);
    auto* edge = left->Find("Edge")->GetComponent<ProbeBody>();
    EXPECT_EQ(edge->hits, 9);
    // Right lies outside the nested instance, so this reference can be resolved only from the
    // outer root.
    EXPECT_EQ(edge->target.get(), right) << "override references are relative to the outer file's root";
    EXPECT_EQ(edge->link.get(), left->GetComponent<ProbeLink>()) << "the nested template's own reference";
    EXPECT_EQ(right->Find("Edge")->GetComponent<ProbeBody>()->link.get(), right->GetComponent<ProbeLink>());
    // Loading the nested template by itself must still give 1; an override written into the shared
    // template would show up here.
    EXPECT_EQ(resources.Load<eng::Prefab>("Prefabs/Wall")->root().GetComponent<ProbeLink>()->id, 1);
}

TEST_F(PrefabTest, ARootMayBeAVariantOfAnotherTemplate) {
    auto variant = resources.Load<eng::Prefab>("Prefabs/WallVariant");
    ASSERT_TRUE(variant);
    // The name differs from the file name WallVariant, so a name given in the template wins over
    // the default taken from the file.
    EXPECT_EQ(variant->root().name(), "Variant");
    EXPECT_EQ(variant->root().GetComponent<ProbeLink>()->id, 42);
    EXPECT_TRUE(variant->root().Find("Edge"));
}

TEST_F(PrefabTest, TheRootIsNamedAfterTheFileByDefault) {
    auto wall = resources.Load<eng::Prefab>("Prefabs/Wall");
    EXPECT_EQ(wall->root().name(), "Wall");
    EXPECT_EQ(wall->objectCount(), 2u);
}
