// A level's physics settings come from its file: values the physics cannot run with are named in
// the log and replaced by the defaults, so a hostile or mistyped level still plays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "level/Player.h"

using namespace leveltest;

namespace {

class LevelSettingsTest : public GameWorld {
protected:
    // The rig level with its Level fields replaced.
    Level* BuildRigWith(const nlohmann::json& fields) {
        std::ifstream in(contentDir / "TestLevels/Rig.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json rig = nlohmann::json::parse(text.str());
        for (auto& c : rig["components"])
            if (c["type"] == "Level")
                for (auto& [k, v] : fields.items()) c["fields"][k] = v;
        WriteContent("TestLevels/RigSettings.json", rig.dump());
        return BuildLevel("TestLevels/RigSettings");
    }
};

TEST_F(LevelSettingsTest, ValuesThePhysicsCannotRunWithAreNamedAndReplaced) {
    LogLines log;
    Level* level = BuildRigWith({{"fixedDeltaTime", 1e30}, {"playerJointFrequency", -3.0}, {"playerJointDistance", 1e30}});
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(engine->time.fixedDeltaTime, 0.01f);
    ASSERT_TRUE(level->player && level->player->hand && level->player->hand->joint);
    EXPECT_FLOAT_EQ(level->player->hand->joint->frequency, 2.0f);
    EXPECT_FLOAT_EQ(level->player->hand->joint->distance, 0.0f);
    for (const char* field : {"fixedDeltaTime 1E+30", "playerJointFrequency -3", "playerJointDistance 1E+30"})
        EXPECT_EQ(log.Count(field, eng::LogType::Error), 1) << field;
}

TEST_F(LevelSettingsTest, SensibleValuesAreKeptWithoutAWord) {
    LogLines log;
    Level* level = BuildRigWith({{"fixedDeltaTime", 0.02}, {"playerJointFrequency", 5.0}, {"playerJointDistance", 0.5}});
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(engine->time.fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(level->player->hand->joint->frequency, 5.0f);
    EXPECT_FLOAT_EQ(level->player->hand->joint->distance, 0.5f);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
