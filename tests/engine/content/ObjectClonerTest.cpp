/*
 * Clones live scene objects with Instantiate and checks what the copy holds. References within the
 * source must move to the copy, while those to other objects stay. Parts that cannot or should not
 * be copied are left out.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/ObjectCloner.h"
#include "engine/core/Transform.h"

using namespace content_test;
using eng::SceneObject;

class ObjectClonerTest : public ContentFixture {};

TEST_F(ObjectClonerTest, ReferencesOutsideTheSourceAreKept) {
    SceneObject* outside = scene().CreateObject("Outside");
    SceneObject* src = scene().CreateObject("Src");
    SceneObject* child = scene().CreateObject("Child", src);
    auto* link = child->AddComponent<ProbeLink>();
    auto* body = src->AddComponent<ProbeBody>();
    body->target = outside;
    // The link lies inside the source, so the copy must point to its own Child, unlike target,
    // which stays on the shared outside object.
    body->link = link;
    SceneObject* copy = eng::Instantiate(*src, scene());
    auto* b = copy->GetComponent<ProbeBody>();
    EXPECT_EQ(b->target.get(), outside);
    EXPECT_EQ(b->link.get(), copy->Find("Child")->GetComponent<ProbeLink>());
}

TEST_F(ObjectClonerTest, CloningIntoTheSourcesOwnSubtreeCopiesItOnce) {
    SceneObject* src = scene().CreateObject("Src");
    SceneObject* child = scene().CreateObject("Child", src);
    // The destination is part of what is being copied, so a cloner that also visited the new copy
    // would never finish or would nest copies.
    SceneObject* copy = eng::Instantiate(*src, *child);
    EXPECT_EQ(copy->parent(), child);
    EXPECT_EQ(copy->childCount(), 1u) << "the copy holds the original Child only";
    EXPECT_EQ(copy->GetChild(0)->childCount(), 0u);
}

TEST_F(ObjectClonerTest, UnregisteredComponentsAreLeftOutWithAWarningNamingTheObject) {
    SceneObject* src = scene().CreateObject("Src");
    src->AddComponent<Unregistered>();
    LogCapture log;
    SceneObject* copy = eng::Instantiate(*src, scene());
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    auto warnings = log.Of(eng::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Src"), std::string::npos);
}

TEST_F(ObjectClonerTest, DestroyedPartsAreNotCopied) {
    SceneObject* src = scene().CreateObject("Src");
    SceneObject* gone = scene().CreateObject("Gone", src);
    // No frame runs between Destroy and Instantiate, so the cloner must skip an object destroyed a
    // moment ago.
    scene().Destroy(gone);
    EXPECT_EQ(eng::Instantiate(*src, scene())->childCount(), 0u);
}
