// One level as the noisy autoplay met it: how many tries it took and how it ended, for the run
// summary.
#pragma once
#include <string>

struct LevelPlay {
    enum class Result { Unfinished, Cleared, GivenUp };
    int level = 0;       // the level number
    std::string title;   // the level's header text
    int tries = 0;       // builds of the level, the first included
    Result result = Result::Unfinished;
    float seconds = 0.0f;  // seconds in play over all its tries, up to the clear

    static const char* ResultText(Result r) {
        switch (r) {
            case Result::Cleared: return "cleared";
            case Result::GivenUp: return "given up";
            case Result::Unfinished: break;
        }
        return "unfinished";
    }
};
