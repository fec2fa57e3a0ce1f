// The content set-up commands on a small fixture prefab: the file is rewritten and reads back as
// the set-up built it; bad input leaves the file as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

// Both commands are called in process with main-style arguments, the command name first. Their
// return value is the exit status: 0 for success, 1 for input that is refused and 2 for wrong
// usage.
int RunSetupBone(int argc, char** argv);
int RunSetupBalloon(int argc, char** argv);

namespace {

// Gives every test its own directory with a fresh copy of the fixture prefab, so a command may
// rewrite the file without touching the source data or another test. Run calls a command, Text
// reads the whole file for exact comparison, and Component and Child find nodes in the parsed
// JSON.
class ContentToolTest : public ::testing::Test {
protected:
    ContentToolTest() {
        static int serial = 0;
        // The process id separates test processes running at the same time, and the serial number
        // separates tests within one process.
        dir = fs::temp_directory_path() / ("sh_tool_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::create_directories(dir);
        file = dir / "Sausage.json";
        fs::copy_file(fs::path(SH_TEST_DATA_DIR) / "tools" / "Sausage.json", file);
    }
    ~ContentToolTest() override { fs::remove_all(dir); }

    // The arguments are taken by value because argv needs writable char pointers. Those pointers
    // refer to the strings in args, which live until the command returns.
    int Run(int (*command)(int, char**), std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return command(static_cast<int>(argv.size()), argv.data());
    }
    std::string Text() const {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Finds the nth component of a type, counting from 0. The counter drops only on a type match,
    // since the right side of the condition is not evaluated otherwise. The pointer refers into
    // the given JSON, which must outlive it.
    static const nlohmann::json* Component(const nlohmann::json& o, const std::string& type, int nth = 0) {
        if (!o.contains("components")) return nullptr;
        for (const nlohmann::json& c : o.at("components"))
            if (c.value("type", "") == type && nth-- == 0) return &c;
        return nullptr;
    }
    static const nlohmann::json& Child(const nlohmann::json& o, const std::string& name) {
        // A shared empty object stands for a child that is not there, so lookups can be nested
        // without null checks; callers detect it with empty().
        static const nlohmann::json none = nlohmann::json::object();
        if (!o.contains("children")) return none;
        for (const nlohmann::json& c : o.at("children"))
            if (c.value("name", "") == name) return c;
        return none;
    }

    fs::path dir, file;
};

// The three bones form a chain: the middle one is joined to both neighbours, while an end bone has
// just one. End bones still carry a second joint, but disabled, so every bone has the same set of
// components.
TEST_F(ContentToolTest, SetupBoneJointsEachBoneToItsNeighbours) {
    ASSERT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "Sausage"}), 0);
    nlohmann::json j = nlohmann::json::parse(Text());
    const nlohmann::json& bones = Child(j, "Bones");
    // Bone -> (first joint's body, second joint's body or "" when it is disabled).
    const struct {
        const char* bone;
        const char* first;
        const char* second;
    } expected[] = {{"Bone0", "Bones/Bone1", ""}, {"Bone1", "Bones/Bone0", "Bones/Bone2"}, {"Bone2", "Bones/Bone1", ""}};
    for (const auto& e : expected) {
        const nlohmann::json& b = Child(bones, e.bone);
        ASSERT_NE(Component(b, "Rigidbody2D"), nullptr) << e.bone;
        const nlohmann::json* j1 = Component(b, "SpringJoint2D", 0);
        const nlohmann::json* j2 = Component(b, "SpringJoint2D", 1);
        ASSERT_TRUE(j1 && j2) << e.bone;
        EXPECT_EQ((*j1)["fields"]["connectedBody"], e.first) << e.bone;
        // A component without an enabled key counts as enabled, so the default has to be true here
        // and in the checks below.
        EXPECT_TRUE(j1->value("enabled", true));
        if (*e.second) {
            EXPECT_EQ((*j2)["fields"]["connectedBody"], e.second) << e.bone;
            EXPECT_TRUE(j2->value("enabled", true));
        } else {
            EXPECT_FALSE(j2->value("enabled", true)) << e.bone;
        }
        // The disabled joint must carry the same settings as the active one.
        for (const nlohmann::json* s : {j1, j2}) {
            EXPECT_EQ((*s)["fields"]["frequency"], 3.0);
            EXPECT_EQ((*s)["fields"]["autoConfigureDistance"], true);
            EXPECT_EQ((*s)["fields"]["autoConfigureConnectedAnchor"], true);
        }
    }
}

// Each refusal is checked by its exit status, and one comparison after them all shows that none of
// the calls changed the fixture file.
TEST_F(ContentToolTest, BadInputIsReportedAndTheFileIsKept) {
    const std::string before = Text();
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "Sausage/Stub"}), 1);  // one bone
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "Sausage/Nope"}), 1);  // no such object
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "Sausage/Bones"}), 1);  // no SpriteSkin
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", (dir / "missing.json").string(), "Sausage"}), 1);
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string()}), 2);  // usage
    EXPECT_EQ(Text(), before);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(dir / "broken.json") << "{\"name\": ";
    EXPECT_EQ(Run(RunSetupBalloon, {"setup-balloon", (dir / "broken.json").string(), "x"}), 1);
}

// Prefabs that load only in part (a field of the wrong type, a reference to nothing) or that would
// give a broken soft body: both commands refuse them and the file keeps every byte.
TEST_F(ContentToolTest, HostilePrefabsAreRefusedAndKept) {
    // This fragment closes its own arrays but not the outer object, so each text that uses it has
    // to append the last brace.
    const std::string bones = R"("children": [{"name": "Bones", "children": [{"name": "B0", "position": [0, 0]},
                                                                         {"name": "B1", "position": [1, 0]}]}])";
    const struct {
        const char* name;
        std::string text;
        bool balloonToo;  // setup-balloon must refuse it as well
    } cases[] = {
        {"wrong field type", R"({"name": "S", "components": [{"type": "SpriteSkin", "fields": {"bones": "x"}}], )" + bones + "}", true},
        {"reference to nothing",
         R"({"name": "S", "components": [{"type": "SpriteSkin", "fields": {"bones": ["Bones/B0", "Bones/Nope"]}}], )" + bones + "}", true},
        {"bad position", R"({"name": "S", "components": [{"type": "SpriteSkin", "fields": {"bones": ["Bones/B0", "Bones/B1"]}}],
                            "children": [{"name": "Bones", "children": [{"name": "B0", "position": "abc"},
                                                                        {"name": "B1", "position": [1, 0]}]}]})", true},
        {"bone listed twice",
         R"({"name": "S", "components": [{"type": "SpriteSkin", "fields": {"bones": ["Bones/B0", "Bones/B0"]}}], )" + bones + "}", false},
    };
    // Every round overwrites the file completely, so a case does not depend on what the one before
    // it left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(file, std::ios::trunc) << c.text; }
        EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "S"}), 1);
        // Comparing the raw text and not parsed JSON also catches a rewrite that changes only the
        // layout.
        EXPECT_EQ(Text(), c.text);
        // The list naming one bone twice is tried with setup-bone alone; the test makes no
        // statement about setup-balloon there.
        if (c.balloonToo) {
            EXPECT_EQ(Run(RunSetupBalloon, {"setup-balloon", file.string(), "S"}), 1);
            EXPECT_EQ(Text(), c.text);
        }
    }
    // Run twice: the second run would give every bone a second body and two more joints.
    { std::ofstream(file, std::ios::trunc) << R"({"name": "S", "components": [{"type": "SpriteSkin", "fields": {"bones": ["Bones/B0", "Bones/B1"]}}], )" + bones + "}"; }
    // The first run has to succeed, or the refusal of the second would prove nothing about
    // repetition.
    ASSERT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "S"}), 0);
    const std::string once = Text();
    EXPECT_EQ(Run(RunSetupBone, {"setup-bone", file.string(), "S"}), 1);
    // The second run must leave the first run's result in place, neither adding to it nor
    // restoring the earlier text.
    EXPECT_EQ(Text(), once);
}

// The path names Bone1, yet the new object is looked up under Bones: the balloon becomes a sibling
// of the named object and not its child. Its icon is a child of the balloon with a sorting order
// one higher, -10 against -11.
TEST_F(ContentToolTest, SetupBalloonBuildsTheBalloonObject) {
    ASSERT_EQ(Run(RunSetupBalloon, {"setup-balloon", file.string(), "Sausage/Bones/Bone1"}), 0);
    nlohmann::json j = nlohmann::json::parse(Text());
    const nlohmann::json& balloon = Child(Child(j, "Bones"), "LevelBalloon");
    // An absent balloon would come back as the shared empty object, so this stops the test before
    // the component lookups are dereferenced.
    ASSERT_FALSE(balloon.empty());
    EXPECT_NE(Component(balloon, "LevelBalloon"), nullptr);
    EXPECT_EQ((*Component(balloon, "SpriteRenderer"))["fields"]["sortingOrder"], -11);
    const nlohmann::json& icon = Child(balloon, "Icon");
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ((*Component(icon, "SpriteRenderer"))["fields"]["sortingOrder"], -10);
}

}  // namespace
