// Every clip the game and its content play by name must be a decodable file under content/Sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"

TEST(SoundContent, EveryClipNamedInContentLoads) {
    std::set<std::string> names = {"DragStart", "LevelClear"};  // played by the game's own code
    // Group 1 is the clip name. The + needs at least one character, so an empty soundName is not
    // collected and not loaded.
    const std::regex field("\"soundName\"\\s*:\\s*\"([^\"]+)\"");
    for (auto& e : std::filesystem::recursive_directory_iterator(SH_SOURCE_CONTENT_DIR)) {
        if (e.path().extension() != ".json") continue;
        std::stringstream text;
        text << std::ifstream(e.path()).rdbuf();
        std::string s = text.str();
        // The set drops repeats, so a clip named by several files is loaded once.
        for (std::sregex_iterator it(s.begin(), s.end(), field), end; it != end; ++it) names.insert((*it)[1]);
    }
    eng::Engine engine;
    engine.AddSystem<eng::Resources>(engine);
    auto& audio = engine.AddSystem<eng::Audio>(engine);
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        auto req = audio.LoadAsync("Sounds/" + n);
        // LoadAsync only hands back a request, so the asset and error are read after this wait. A
        // clip that fails to load ends the test at the ASSERT, while a length outside 0.05 to 10
        // seconds lets the remaining names run.
        audio.WaitForLoads();
        ASSERT_TRUE(req->asset()) << req->error();
        EXPECT_GT(req->asset()->length(), 0.05f);
        EXPECT_LT(req->asset()->length(), 10.0f);
    }
}
