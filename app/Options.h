// Command-line options of springhand, parsed with CLI11. ParseOptions() reports a wrong option
// itself, as one line on stderr naming the option and the form it expects, and returns the process
// exit code to use (2 for every usage error, 0 after --help or --version), or -1 to go on.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    bool noRender = false;
    bool adaptResolution = false;  // --adapt-resolution: headless levels step the quality too
    bool autoplay = false;
    std::optional<float> skill;  // --skill: autoplay plays as a person of this skill
    int maxTries = 5;            // --max-tries: tries of a level before a person gives it up
    int64_t frames = -1;  // -1: no limit
    int levels = -1;      // -1: no limit
    uint32_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    int width = 540, height = 960;  // headless target, or the window when sizeGiven
    bool sizeGiven = false;         // --size: otherwise a window fits itself to the screen
    bool fullscreen = false;
    bool noVsync = false;
    float dpi = 0.0f;  // 0: the platform's own
    bool dev = false;
    bool offline = false;
    std::string sdkConfig;
    std::string inputScript;
    std::string screenshot;
    int64_t screenshotFrame = -1;
    std::string summaryFile;
    std::string logFile;
    std::string scene;    // another scene from content instead of "Scenes/Main"
    std::string level;    // play only this level template (e.g. "Levels/Level_019")
    bool withoutIdea = false;  // deactivate the objects that carry each level's idea
    bool uiTest = false;  // hidden: a one-button screen for the real-window test
    // Development: shows a service-layer screen the game never calls ("consent", "connectivity").
    std::string serviceScreen;
};

int ParseOptions(int argc, char** argv, AppOptions& out);
// The --help text (what ParseOptions prints for --help).
std::string HelpText();
