/*
 * Exercises the search, add, tag, activation and destruction helpers on a five-object tree, and
 * the array helpers on plain vectors. CE calls start from a component or transform, SE calls from
 * the scene object. Each Mark holds a number giving its place in the tree, so a list of values
 * shows which objects were visited and in what order. Destruction is deferred, so those checks run
 * engine.Frame() before they expect the children to be gone.
 */
#include <gtest/gtest.h>

#include "HelpersTestSupport.h"
#include "engine/core/Engine.h"
#include "frame/ArrayExtension.h"
#include "frame/ComponentExtension.h"
#include "frame/SceneObjectExtension.h"

using CE = ComponentExtension;
using SE = SceneObjectExtension;
using helpers_test::ErrorLog;
using helpers_test::Mark;
using helpers_test::OtherMark;

namespace {
// Root (Mark 1)
//   A (Mark 2)
//     A1 (Mark 3)
//   Hidden, inactive (Mark 4)
//   B (Mark 5)
class StructureHelpers : public ::testing::Test {
protected:
    // Members are initialised from top to bottom, and each object needs its parent to exist
    // already; the order also puts A, Hidden and B in sequence under Root.
    eng::Engine engine;
    eng::Scene& scene = engine.scene();
    eng::SceneObject* root = scene.CreateObject("Root");
    eng::SceneObject* a = scene.CreateObject("A", root);
    eng::SceneObject* a1 = scene.CreateObject("A1", a);
    eng::SceneObject* hidden = scene.CreateObject("Hidden", root);
    eng::SceneObject* b = scene.CreateObject("B", root);
    void SetUp() override {
        int n = 0;
        for (auto* o : {root, a, a1, hidden, b}) o->AddComponent<Mark>()->value = ++n;
        hidden->SetActive(false);
    }
    std::vector<int> Values(const std::vector<Mark*>& marks) {
        std::vector<int> v;
        for (auto* m : marks) v.push_back(m->value);
        return v;
    }
};
}  // namespace

TEST_F(StructureHelpers, GetSearchesTheObjectFirstThenDepthFirst) {
    auto* start = root->transform();
    EXPECT_EQ(CE::Get<Mark>(start)->value, 1);
    EXPECT_EQ(Values(CE::Gets<Mark>(start)), (std::vector<int>{1, 2, 3, 5})) << "active descendants only";
    root->GetComponent<Mark>()->SetEnabled(true);
    EXPECT_EQ(CE::Get<OtherMark>(start), nullptr);
    hidden->AddComponent<OtherMark>();
    EXPECT_EQ(CE::Get<OtherMark>(start), nullptr);
    EXPECT_NE(CE::Get<OtherMark>(start, true), nullptr) << "includeInactive reaches inactive children";
    std::vector<int> seen;
    CE::ForEach<Mark>(start, [&](Mark* m) { seen.push_back(m->value); });
    // Starting at A gives 2 and 3; the factor 10 sets them apart from the first pass in the shared
    // list.
    SE::ForEach<Mark>(a, [&](Mark* m) { seen.push_back(m->value * 10); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5, 20, 30}));
}

TEST_F(StructureHelpers, FindOfAComponentIsSilentButFindOfAnObjectLogs) {
    ErrorLog log;
    EXPECT_EQ(CE::Find<Mark>(root->transform(), "A/A1")->value, 3);
    EXPECT_EQ(CE::Find<Mark>(root->transform(), "A/Missing"), nullptr);
    // A exists but lacks the component, which gives null just like a missing path.
    EXPECT_EQ(CE::Find<OtherMark>(root->transform(), "A"), nullptr);
    EXPECT_TRUE(log.errors.empty());

    EXPECT_EQ(SE::Find<Mark>(root, "Hidden")->value, 4);
    EXPECT_EQ(SE::Find<Mark>(root, "A/Missing"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "[Transform.FindComponent] HelpersTestMark A/Missing");
}

TEST_F(StructureHelpers, AddAlwaysAddsTryAddReuses) {
    auto* start = b->transform();
    Mark* existing = b->GetComponent<Mark>();
    EXPECT_EQ(CE::TryAdd<Mark>(start), existing);
    // b now holds two Marks: Add creates another even when one is present.
    EXPECT_NE(CE::Add<Mark>(start), existing);
    EXPECT_TRUE(CE::Has<Mark>(start));
    EXPECT_FALSE(SE::Has<OtherMark>(b));
    auto* other = SE::TryAdd<OtherMark>(b);
    EXPECT_EQ(SE::TryAdd<OtherMark>(b), other);
    EXPECT_NE(SE::Add<OtherMark>(b), other);
}

TEST_F(StructureHelpers, RecursiveTagAndLayerReachInactiveObjects) {
    CE::SetTagRecursive(root->transform(), "Level");
    CE::SetLayerRecursive(root->transform(), 12);
    for (auto* o : {root, a, a1, hidden, b}) {
        EXPECT_EQ(o->tag, "Level") << o->name();
        EXPECT_EQ(o->layer, 12) << o->name();
    }
}

TEST_F(StructureHelpers, SetActiveAndDestroyingChildrenAtTheEndOfTheFrame) {
    CE::SetActive(a->GetComponent<Mark>(), false);
    EXPECT_FALSE(a->activeSelf());
    // A Ref turns false once its object is destroyed, so keepA can show after the frame that A is
    // gone.
    eng::Ref<eng::SceneObject> keepA(a), keepB(b);
    CE::DestroyAllChildren(root->GetComponent<Mark>());
    // These are A, Hidden and B; A1 is a grandchild and not counted. Being inactive spares neither
    // A nor Hidden from the destruction.
    EXPECT_EQ(root->childCount(), 3u) << "still there until the frame ends";
    engine.Frame();
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_FALSE(keepA);
    eng::SceneObject* c = scene.CreateObject("C", root);
    scene.CreateObject("D", c);
    SE::DestroyChildren(c);
    engine.Frame();
    EXPECT_EQ(c->childCount(), 0u);
    // C itself is left: DestroyChildren removes what is below the object, here D.
    EXPECT_EQ(root->childCount(), 1u);
}

TEST(ArrayHelpers, FindIndexOfAndForEachAcceptAMissingCallback) {
    std::vector<int> a{4, 8, 15};
    // 8 and 15 both pass v > 5; the first match wins, value 8 at index 1.
    EXPECT_EQ(ArrayExtension::Find(a, [](const int& v) { return v > 5; }), 8);
    EXPECT_EQ(ArrayExtension::IndexOf(a, [](const int& v) { return v > 5; }), 1);
    EXPECT_EQ(ArrayExtension::IndexOf(a, [](const int& v) { return v > 50; }), -1);
    // A null callback matches nothing: IndexOf gives -1 and Find the element type's default, 0
    // here.
    EXPECT_EQ(ArrayExtension::IndexOf(a, nullptr), -1);
    EXPECT_EQ(ArrayExtension::Find(a, nullptr), 0);
    int sum = 0;
    ArrayExtension::ForEach(a, [&](const int& v) { sum += v; });
    ArrayExtension::ForEach(a, nullptr);
    EXPECT_EQ(sum, 27);
    std::vector<const char*> names{"x", "y"};
    // For pointer elements that default is nullptr, returned here because neither name starts with
    // z.
    EXPECT_EQ(ArrayExtension::Find(names, [](const char* const& n) { return n[0] == 'z'; }), nullptr);
}
