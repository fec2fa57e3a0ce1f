/*
 * Clones, loads and lists templates by resource path, asking for a component kind, a scene object
 * or a whole prefab. The fixture adds a Resources system rooted in the test content to its engine,
 * and the lookups take that engine to find it. A failed lookup returns null and logs one error;
 * ErrorLog collects errors from its construction on, so it has to exist before the call under
 * test. The last test uses an engine of its own and parses the main scene without running it.
 */
#include <gtest/gtest.h>

#include "HelpersTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "frame/ResourcesManager.h"
#include "frame/ResourcesUtil.h"

using helpers_test::ErrorLog;
using helpers_test::Mark;
using helpers_test::OtherMark;

namespace {
class ResourcesUtilTest : public ::testing::Test {
protected:
    eng::Engine engine;
    // Declared after the engine because its initializer already uses it; swapping the two would
    // use an engine that is not yet constructed.
    eng::Resources& resources = engine.AddSystem<eng::Resources>(engine, std::string(SH_TEST_DATA_DIR) + "/content");
};
}  // namespace

TEST_F(ResourcesUtilTest, InstantiateClonesUnderTheParentAndReturnsTheRootsComponent) {
    eng::SceneObject* parent = engine.scene().CreateObject("Parent");
    // Moved so that the world position shows the parent's share: the clone's own (1, 0, 0) under
    // (0, 10, 0) gives (1, 10, 0).
    parent->transform()->SetPosition({0, 10, 0});
    Mark* m = ResourcesUtil::Instantiate<Mark>(engine, "Helpers/Marked", parent);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->value, 3);
    EXPECT_EQ(m->sceneObject()->parent(), parent);
    EXPECT_EQ(m->transform()->position(), (eng::Vector3{1, 10, 0}));
    // Asking for SceneObject returns the clone's root itself and needs no component on it. A null
    // parent leaves the clone at the top of the scene.
    eng::SceneObject* plain = ResourcesUtil::Instantiate<eng::SceneObject>(engine, "Helpers/Plain", nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->parent(), nullptr);
}

TEST_F(ResourcesUtilTest, AMissingTemplateOrKindLogsTheMessageAndMakesNoClone) {
    struct Case {
        const char* path;
        // Chooses the kind to ask for. The kind is a template argument, so a run-time value can
        // only pick between two written-out calls.
        bool otherKind;
        const char* message;
    };
    // Covers a missing file, a root without the kind, and a root with a different kind. Mark
    // appears in the messages as HelpersTestMark, OtherMark under its class name.
    const Case cases[] = {
        {"Helpers/None", false, "[ResourcesUtil.Instantiate] Helpers/None にファイルが存在しないか、HelpersTestMark が存在しません"},
        {"Helpers/Plain", false, "[ResourcesUtil.Instantiate] Helpers/Plain にファイルが存在しないか、HelpersTestMark が存在しません"},
        {"Helpers/Marked", true, "[ResourcesUtil.Instantiate] Helpers/Marked にファイルが存在しないか、OtherMark が存在しません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ErrorLog log;
        // Compared afterwards to show that a clone without the wanted kind is not left behind in
        // the scene.
        size_t before = engine.scene().objectCount();
        bool made = c.otherKind ? ResourcesUtil::Instantiate<OtherMark>(engine, c.path, nullptr) != nullptr
                                : ResourcesUtil::Instantiate<Mark>(engine, c.path, nullptr) != nullptr;
        EXPECT_FALSE(made);
        EXPECT_EQ(engine.scene().objectCount(), before);
        EXPECT_EQ(log.errors, std::vector<std::string>{c.message});
    }
}

TEST_F(ResourcesUtilTest, LoadGivesTheTemplateOrLogsTheSameMessage) {
    ErrorLog log;
    eng::Ref<Mark> tmpl = ResourcesUtil::Load<Mark>(engine, "Helpers/Marked");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->value, 3);
    std::shared_ptr<eng::Prefab> prefab = ResourcesUtil::Load<eng::Prefab>(engine, "Helpers/Plain");
    EXPECT_TRUE(prefab);
    EXPECT_TRUE(log.errors.empty());
    // Both kinds log through the same wording; a prefab is named \"Prefab\" there. The expected
    // list follows the order of these two calls.
    EXPECT_FALSE(ResourcesUtil::Load<eng::Prefab>(engine, "Helpers/Missing"));
    EXPECT_FALSE(ResourcesUtil::Load<Mark>(engine, "Helpers/Missing"));
    EXPECT_EQ(log.errors, (std::vector<std::string>{ResourcesUtil::MissingMessage("Helpers/Missing", "Prefab"),
                                                    ResourcesUtil::MissingMessage("Helpers/Missing", "HelpersTestMark")}));
}

TEST_F(ResourcesUtilTest, LoadsListsAFolder) {
    // The folder has two templates, Marked and Plain. Both count as prefabs, but only Marked has
    // the component, so the next list has one entry.
    EXPECT_EQ(ResourcesUtil::Loads<eng::Prefab>(engine, "Helpers").size(), 2u);
    auto marks = ResourcesUtil::Loads<Mark>(engine, "Helpers");
    ASSERT_EQ(marks.size(), 1u) << "only templates whose root has the kind";
    EXPECT_EQ(marks[0]->value, 3);
}

// The main scene is content: its template parses without a single error, so every manager it wires
// up is there (running it needs the whole game, which the end-to-end runs cover).
TEST(MainScene, ParsesFromContentWithItsResourcesManager) {
    eng::Engine engine;
    engine.AddSystem<eng::Resources>(engine);
    ErrorLog log;
    auto prefab = engine.GetSystem<eng::Resources>()->Load<eng::Prefab>("Scenes/Main");
    ASSERT_TRUE(prefab);
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    auto* manager = prefab->root().GetComponentInChildren<ResourcesManager>(true);
    ASSERT_TRUE(manager);
    EXPECT_FALSE(manager->waterBoiling.empty());
    // Comes after the check for no errors, since this failing load adds the single error counted
    // below.
    EXPECT_EQ(eng::LoadScene(engine, "Scenes/NoSuchScene"), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}
