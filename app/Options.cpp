#include "Options.h"

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

namespace {
// "540x960" -> 540, 960; both at least 64 so the portrait UI still fits.
bool ParseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}
const CLI::Validator kCount(
    [](std::string& v) -> std::string {
        try {
            size_t used = 0;
            long long n = std::stoll(v, &used);
            if (used != v.size() || n < 0) return "must be a whole number of 0 or more, not " + v;
        } catch (...) {
            return "must be a whole number of 0 or more, not " + v;
        }
        return {};
    },
    "COUNT");
}  // namespace

int ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Spring Hand: touch a body, a springy hand grabs it, drag it where it must go."};
    app.set_version_flag("--version", std::string("springhand ") + SH_VERSION);
    std::string size;
    app.add_flag("--headless", o.headless, "Run without a window (chosen automatically without a display)");
    app.add_flag("--no-render", o.noRender, "Headless: skip drawing altogether (no screenshots)");
    app.add_flag("--autoplay", o.autoplay, "Play every level by its authored solution");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(kCount);
    app.add_option("--levels", o.levels, "Stop after N level ends (cleared, failed or retried)")
        ->check(kCount);
    app.add_option("--seed", o.seed, "Seed of the engine's random numbers");
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (default $XDG_DATA_HOME/springhand)");
    app.add_option("--content", o.contentDir, "Content root folder")->check(CLI::ExistingDirectory);
    app.add_option("--size", size, "Window size WxH (default 540x960)");
    app.add_option("--dpi", o.dpi, "Screen dpi to report where the platform gives none")
        ->check(CLI::Range(1.0f, 10000.0f));
    app.add_flag("--dev", o.dev, "Development build: debug keys and the touch cursor");
    app.add_flag("--offline", o.offline, "Report no network");
    app.add_option("--sdk-config", o.sdkConfig, "Settings of the SDK stand-ins (JSON)")->check(CLI::ExistingFile);
    app.add_option("--input-script", o.inputScript, "Pointer events to play (JSON)")->check(CLI::ExistingFile);
    auto* shot = app.add_option("--screenshot", o.screenshot, "Write a PNG of a frame to FILE");
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame of the screenshot (default: the last)")
        ->needs(shot)
        ->check(kCount);
    app.add_option("--summary", o.summaryFile, "Write the run summary as JSON to FILE");
    app.add_option("--log", o.logFile, "Also write the log to FILE");
    app.add_flag("--ui-test", o.uiTest, "Show the one-button test screen")->group("");
    app.add_option("--service-screen", o.serviceScreen,
                   "Development: show the consent dialog or the connectivity notice (3 s offline)")
        ->check(CLI::IsMember({"consent", "connectivity"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!size.empty() && !ParseSize(size, o.width, o.height)) {
        std::fprintf(stderr, "--size: \"%s\" is not WIDTHxHEIGHT with both between 64 and 16384 (e.g. 540x960)\n",
                     size.c_str());
        return 2;
    }
    if (o.noRender && !o.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs drawing; it cannot be combined with --no-render\n");
        return 2;
    }
    return -1;
}
