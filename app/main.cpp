// springhand: the game's executable. Parses the command line, builds the engine with its systems
// (window or headless), loads the main scene and runs frames until the run ends, then prints the
// summary.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "InputScript.h"
#include "Options.h"
#include "RunSummary.h"
#include "SceneRun.h"
#include "ServiceScreenDemo.h"
#include "UiTestScene.h"
#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Host.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "frame/flow/AutoPlayer.h"
#include "frame/Data.h"
#include "frame/flow/MainManager.h"
#include "level/LevelRunOptions.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/ReviewStore.h"
#include "sdk/SdkSystem.h"
#include "service/hub/SystemService.h"

namespace {

// Set by SIGINT and SIGTERM; the frame loop ends at the end of the frame and exits as usual.
// A second signal ends the process at once, for a frame that never ends.
volatile std::sig_atomic_t g_stopSignal = 0;

// A signal handler may do very little; this one touches a sig_atomic_t and calls signal and raise,
// both allowed there. On a second signal, of either kind, the default action is restored and the
// signal raised again; it stays blocked while its handler runs, so the process ends as the handler
// returns.
void OnStopSignal(int sig) {
    if (g_stopSignal) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_stopSignal = sig;
}

// Installed after the host so these replace SDL's handlers, which only reach a run that pumps
// window events (headless frames do not).
void InstallStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

// Two ways of ending meet here, so the frame loops in main need one test: a quit asked of the
// engine, or a stop signal.
bool Running(const eng::Engine& engine) { return !engine.quitRequested() && !g_stopSignal; }

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The order matters: SdkSystem takes its folder from the platform, and the two systems added after
// it are given its dispatcher.
void AddSystems(eng::Engine& engine, const AppOptions& opt, const sdk::SdkConfig& sdkConfig) {
    eng::PlatformOptions po;
    po.dataDir = opt.dataDir;
    po.dpi = opt.dpi;
    po.developmentBuild = opt.dev;
    po.offline = opt.offline;
    eng::Platform& platform = engine.AddSystem<eng::Platform>(engine, po);
    auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, sdkConfig, platform.dataFolder().path());
    engine.AddSystem<sdk::AudioAdNetworks>(engine, sdkConfig.audioAds, sdks.dispatcher(), sdkConfig.seed);
    engine.AddSystem<sdk::ReviewStore>(engine, sdkConfig.storeReview, sdks.dispatcher());
    engine.AddSystem<eng::Resources>(engine, opt.contentDir);
    eng::HostOptions ho;
    ho.headless = opt.headless;
    ho.noRender = opt.noRender;
    ho.width = opt.width;
    ho.height = opt.height;
    ho.fitScreen = !opt.sizeGiven;
    ho.rememberWindow = !opt.sizeGiven && !opt.uiTest;
    ho.fullscreen = opt.fullscreen;
    ho.vsync = !opt.noVsync;
    ho.dpi = opt.dpi;
    ho.screenshotFile = opt.screenshot;
    ho.screenshotFrame = opt.screenshotFrame;
    ho.stopRequested = [] { return g_stopSignal != 0; };
    eng::Host::Create(engine, ho);
    engine.AddSystem<eng::Physics2D>(engine);
    engine.AddSystem<eng::Physics3D>(engine);
    engine.AddSystem<eng::EventSystem>(engine);
    engine.AddSystem<eng::CanvasRenderer>(engine);
    eng::AudioOptions ao;
    ao.output = opt.headless ? eng::AudioOutput::Loopback : eng::AudioOutput::Device;
    engine.AddSystem<eng::Audio>(engine, ao);
}

}  // namespace

// Exit code 2 stands for a bad option, log file, SDK settings file or input script; 1 for a scene,
// start-up, screenshot or summary failure and for autoplay giving up. The order is options,
// systems, scene, then the helpers that need the loaded scene, then frames.
int main(int argc, char** argv) {
    AppOptions opt;
    // -1 means go on; 0 is already a final answer, after --help or --version.
    if (int rc = ParseOptions(argc, argv, opt); rc >= 0) return rc;
    // Comes before the systems are built, so that what they log can reach the file too.
    if (!opt.logFile.empty()) {
        if (eng::Status log = eng::Log::SetFile(opt.logFile); !log) {
            std::fprintf(stderr, "--log: %s\n", log.error.c_str());
            return 2;
        }
    }
    // Settled before the display test, so --no-render never prints the no-display notice. Both
    // come before AddSystems, which reads headless for the host and for the audio output.
    if (opt.noRender) opt.headless = true;
    if (!opt.headless && !HasDisplay()) {
        std::fprintf(stderr, "springhand: no display found, running headless\n");
        opt.headless = true;
    }

    sdk::SdkConfig sdkConfig;
    if (!opt.sdkConfig.empty()) {
        auto loaded = sdk::SdkConfig::Load(opt.sdkConfig);
        if (!loaded) {
            std::fprintf(stderr, "--sdk-config: %s\n", loaded.error().c_str());
            return 2;
        }
        sdkConfig = std::move(*loaded);
    }

    // Taken before the engine is built, so wall time includes start-up and scene loading, not just
    // frames.
    auto wallStart = std::chrono::steady_clock::now();
    eng::EngineOptions eo;
    eo.headless = opt.headless;
    eo.seed = opt.seed;
    eng::Engine engine(eo);
    AddSystems(engine, opt, sdkConfig);
    InstallStopSignals();

    // The test screen and --scene each return on their own, so autoplay, input scripts and the run
    // summary apply to the main scene only.
    if (opt.uiTest) {
        if (!SetUpUiTestScene(engine)) return 1;
        while (Running(engine) && (opt.frames < 0 || engine.frameCount() < opt.frames)) engine.Frame();
        return 0;
    }

    if (!opt.scene.empty()) return RunScene(engine, opt);

    // Before the scene: the main manager builds the first level while the scene loads.
    if (!opt.level.empty() || opt.withoutIdea) {
        auto& run = engine.AddSystem<LevelRunOptions>();
        run.onlyLevel = opt.level;
        run.withoutIdea = opt.withoutIdea;
    }
    eng::SceneObject* scene = eng::LoadScene(engine, "Scenes/Main");
    if (!scene) {
        std::fprintf(stderr, "springhand: the main scene \"Scenes/Main\" could not be loaded (see the log above)\n");
        return 1;
    }
    MainManager* main = MainManager::Find(engine.scene());
    if (!main) {
        std::fprintf(stderr, "springhand: the main scene has no MainManager component\n");
        return 1;
    }
    if (opt.adaptResolution) {
        // The hub sits somewhere in the loaded scene, so each component is tried by cast; without
        // a hub the option has no effect.
        engine.scene().ForEachComponent([](eng::Component& c) {
            if (auto* hub = dynamic_cast<Zelto::HyperCasual::SystemService*>(&c)) hub->adaptInHeadlessRuns = true;
        });
    }
    // Stays empty without --autoplay, so testing it below also tests the option.
    eng::Ref<AutoPlayer> autoPlayer;
    if (opt.autoplay) autoPlayer = engine.scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    if (autoPlayer && opt.skill) autoPlayer->PlayAsPerson(*opt.skill, opt.maxTries, opt.seed);
    if (!opt.serviceScreen.empty()) AddServiceScreenDemo(engine, opt.serviceScreen);
    std::unique_ptr<InputScript> script;
    if (!opt.inputScript.empty()) {
        std::string err;
        script = InputScript::Load(opt.inputScript, err);
        if (!script) {
            std::fprintf(stderr, "--input-script: %s\n", err.c_str());
            return 2;
        }
    }

    RunSummary summary;
    // Copies the manager's counters after each frame, so the summary is current at whichever frame
    // ends the loop.
    auto count = [&] {
        summary.levelsStarted = main->levelsStarted;
        summary.levelsCleared = main->levelsCleared;
        summary.levelsFailed = main->levelsFailed;
        summary.levelsRetried = main->levelsRetried;
    };
    while (Running(engine)) {
        // Tested before the frame, so --frames 0 runs none.
        if (opt.frames >= 0 && engine.frameCount() >= opt.frames) break;
        // Feed must precede Frame, since it pushes the events for the frame about to run.
        if (script) script->Feed(engine);
        engine.Frame();
        count();
        // A person's retries are part of one level's play: a level ends cleared or given up.
        int ends = autoPlayer && autoPlayer->playsAsPerson()
                       ? summary.levelsCleared + summary.levelsRetried - autoPlayer->tryRetries()
                       : summary.LevelEnds();
        // With 3 levels cleared, 5 retried and tryRetries() at 4, a person has ended 3 + 5 - 4 = 4
        // levels; failures are not added. The test follows the frame, so --levels 0 still runs one
        // frame.
        if (opt.levels >= 0 && ends >= opt.levels) break;
    }
    // Returns before the summary, so a failed start-up prints no summary line and writes no
    // summary file.
    if (main->startupFailed) {
        std::fprintf(stderr, "springhand: start-up failed: %s\n", main->startupError.c_str());
        return 1;
    }
    if (g_stopSignal)
        eng::Log::Info(std::string("[main] ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM") + ": the run ends here");
    int exitCode = 0;

    summary.frames = engine.frameCount();
    summary.simulatedSeconds = engine.time.unscaledTime();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Counted before Finish, so an error logged while finishing is not in the summary.
    summary.errors = eng::Log::Count(eng::LogType::Error);
    summary.exceptions = eng::Log::Count(eng::LogType::Exception);
    if (autoPlayer && autoPlayer->playsAsPerson()) summary.levels = autoPlayer->Plays();
    std::string err;
    auto* host = engine.GetSystem<eng::Host>();
    // A failure here sets the exit code but still lets the summary be printed and written.
    if (eng::Status s = host ? host->Finish() : eng::Status::Ok(); !s) {
        std::fprintf(stderr, "--screenshot: %s\n", s.error.c_str());
        exitCode = 1;
    }
    if (autoPlayer && autoPlayer->gaveUpLevel > 0) {
        std::fprintf(stderr, "springhand: autoplay: level %d failed %d times in a row; the run ends here\n",
                     autoPlayer->gaveUpLevel, autoPlayer->maxFailuresInARow);
        exitCode = 1;
    }
    if (opt.headless) std::printf("%s\n", summary.Line().c_str());
    std::fflush(stdout);
    if (!opt.summaryFile.empty()) {
        if (!summary.WriteJson(opt.summaryFile, err)) {
            std::fprintf(stderr, "--summary: %s\n", err.c_str());
            return 1;
        }
    }
    // Runs while the engine is still alive: engine is a local of main and is destroyed only on
    // return, after this call.
    Data::Reset();
    return exitCode;
}
