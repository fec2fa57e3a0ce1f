/*
 * Turns live object trees into prefab JSON and checks what comes back. One test instantiates a
 * prefab, changes its fields, writes it, parses the text and compares a new instance with the
 * changed one. Another covers things that cannot be written, and the last covers the file on disk.
 * The scene and resources come from the shared fixture, and each LogCapture is created just before
 * the calls whose messages are checked.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabWriter.h"
#include "engine/core/Transform.h"
#include "engine/platform/TempFolder.h"

using namespace content_test;
using eng::Prefab;
using eng::SceneObject;

class PrefabWriterTest : public ContentFixture {};

TEST_F(PrefabWriterTest, ASavedTreeReadsBackTheSame) {
    SceneObject* root = resources.Load<Prefab>("Prefabs/Pair")->Instantiate(scene());
    auto* body = root->Find("A")->GetComponent<ProbeBody>();
    body->spin = eng::Quaternion::Euler(10, 20, 30);
    body->offset = {0.1f, -2, 3};
    body->precise = 0.125;
    body->label = "é \"quoted\"";
    body->flag = true;

    LogCapture log;
    std::string json = eng::PrefabWriter::ToJson(*root);
    auto again = Prefab::Parse(json, "RoundTrip.json", &resources);
    ASSERT_TRUE(again) << json;
    EXPECT_TRUE(log.Errors().empty()) << log.AllErrors();
    // Equal text alone would not show a field the writer drops both times, so the single fields
    // are compared below as well.
    EXPECT_EQ(eng::PrefabWriter::ToJson(again->root()), json) << "a second save is identical";

    SceneObject* copy = again->Instantiate(scene());
    auto* b = copy->Find("A")->GetComponent<ProbeBody>();
    // References must be rebound inside the new tree: link, target and friends[1] are compared
    // with objects found under copy, so a pointer still leading to the first tree fails here.
    EXPECT_EQ(b->link.get(), copy->Find("B")->GetComponent<ProbeLink>());
    EXPECT_EQ(b->target.get(), copy);
    EXPECT_EQ(b->friends[1].get(), copy->Find("B")->GetComponent<ProbeBody>());
    EXPECT_EQ(b->mode, ProbeMode::Jump);
    EXPECT_EQ(b->sprite.path, "Sprites/Candy");
    EXPECT_EQ(b->offset, body->offset);
    EXPECT_EQ(b->label, body->label);
    EXPECT_TRUE(b->flag);
    EXPECT_DOUBLE_EQ(b->precise, 0.125);
    EXPECT_LT(eng::Quaternion::Angle(b->spin, body->spin), 1e-3f);
    EXPECT_EQ(b->tint, body->tint);
    EXPECT_FALSE(copy->Find("B")->activeSelf());
    EXPECT_FALSE(copy->Find("B")->GetComponent<ProbeBody>()->enabled());
    EXPECT_EQ(copy->Find("A")->layer, 10);
    EXPECT_NEAR(copy->Find("A")->transform()->localEulerAngles().z, 45, 1e-3);
}

TEST_F(PrefabWriterTest, ReferencesOutOfTheTreeAndUnregisteredComponentsAreLeftOutWithAWarning) {
    SceneObject* outside = scene().CreateObject("Outside");
    SceneObject* root = scene().CreateObject("Root");
    auto* body = root->AddComponent<ProbeBody>();
    body->target = outside;
    root->AddComponent<Unregistered>();
    LogCapture log;
    // The search below expects no space after the colon, which is how the text looks with -1 as
    // the second argument.
    std::string json = eng::PrefabWriter::ToJson(*root, -1);
    EXPECT_NE(json.find("\"target\":null"), std::string::npos) << json;
    EXPECT_EQ(json.find("Unregistered"), std::string::npos) << json;
    // One warning for the target outside Root and one for the unregistered component make 2, so
    // neither may be dropped silently or reported twice.
    EXPECT_EQ(log.Of(eng::LogType::Warning).size(), 2u);
}

TEST_F(PrefabWriterTest, SaveWritesTheFileWholeOrReportsTheFailure) {
    SceneObject* root = resources.Load<Prefab>("Prefabs/Wall")->Instantiate(scene());
    eng::testing::TempFolder folder;  // runs may overlap: a folder of this run's own
    const std::string dir = folder.path();
    std::string file = dir + "/Wall.json";
    ASSERT_TRUE(eng::PrefabWriter::Save(*root, file));
    ASSERT_TRUE(eng::PrefabWriter::Save(*root, file));  // replacing it too
    std::vector<std::string> entries;
    for (auto& e : std::filesystem::directory_iterator(dir)) entries.push_back(e.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Wall.json"}) << "no temporary file is left";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, eng::PrefabWriter::ToJson(*root) + "\n");

    LogCapture log;
    // Save does not create missing parent folders: it returns false and logs one error that names
    // the path.
    EXPECT_FALSE(eng::PrefabWriter::Save(*root, dir + "/no/such/dir/Wall.json"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no/such/dir/Wall.json"), std::string::npos);
}
