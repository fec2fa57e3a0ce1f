// springhand: the game's executable. Parses the command line, builds the engine with its systems
// (window or headless), loads the main scene and runs frames until the run ends, then prints the
// summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Options.h"
#include "RunSummary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opt;
    if (int rc = ParseOptions(argc, argv, opt); rc >= 0) return rc;
    if (!opt.logFile.empty() && !eng::Log::SetFile(opt.logFile)) {
        std::fprintf(stderr, "--log: cannot open %s for writing\n", opt.logFile.c_str());
        return 2;
    }
    if (!opt.headless && !HasDisplay()) {
        std::fprintf(stderr, "springhand: no display found, running headless\n");
        opt.headless = true;
    }

    auto wallStart = std::chrono::steady_clock::now();
    eng::EngineOptions eo;
    eo.headless = opt.headless;
    eo.seed = opt.seed;
    eng::Engine engine(eo);

    RunSummary summary;
    while (!engine.quitRequested()) {
        if (opt.frames >= 0 && engine.frameCount() >= opt.frames) break;
        if (opt.levels >= 0 && summary.LevelEnds() >= opt.levels) break;
        engine.Frame();
        if (opt.headless && opt.frames < 0 && opt.levels < 0 && engine.frameCount() >= 600) break;
    }

    summary.frames = engine.frameCount();
    summary.simulatedSeconds = engine.time.unscaledTime();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    summary.errors = eng::Log::Count(eng::LogType::Error);
    summary.exceptions = eng::Log::Count(eng::LogType::Exception);
    std::printf("%s\n", summary.Line().c_str());
    if (!opt.summaryFile.empty()) {
        std::string err;
        if (!summary.WriteJson(opt.summaryFile, err)) {
            std::fprintf(stderr, "--summary: %s\n", err.c_str());
            return 1;
        }
    }
    return 0;
}
