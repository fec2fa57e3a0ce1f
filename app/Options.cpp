/*
 * Declares the command line with CLI11 and turns it into an AppOptions. Build binds the options to
 * fields, with validators that look at the raw text first; ParseOptions runs the parse, maps its
 * outcome to an exit code and then checks rules that span several options. HelpText goes through
 * the same Build, so the help and the accepted options come from one list. The window size is not
 * bound directly: it is held as text and split into width and height after the parse.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/DataFolder.h"

namespace {

// Every check below reads the option's text before CLI11 converts it, so a conversion never fails
// with CLI11's own wording: each message says what the option expects.
std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

// Accepts digits only, so the sign and leading blanks that strtoull would take are refused: "-1"
// fails here instead of wrapping to a huge number. Twenty characters is the length of the largest
// 64-bit value, 18446744073709551615; a twenty-digit number above that sets errno and fails too.
// out may have been written even when the result is false.
bool ParseWhole(const std::string& v, unsigned long long max, unsigned long long& out) {
    if (v.empty() || v.size() > 20) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    errno = 0;
    out = std::strtoull(v.c_str(), nullptr, 10);
    return errno == 0 && out <= max;
}

// Checks the upper bound alone; form is just the wording of the message. A form that asks for 1 or
// more still lets 0 through, which is why ParseOptions tests maxTries again. The lambda copies max
// and form, since it outlives this call.
CLI::Validator Whole(unsigned long long max, const std::string& form) {
    return CLI::Validator(
        [max, form](std::string& v) -> std::string {
            unsigned long long n = 0;
            return ParseWhole(v, max, n) ? std::string() : "expected " + form + ", not " + Quoted(v);
        },
        "");
}

// "540x960" -> 540, 960; both between 64 and 16384 so the portrait UI still fits.
bool ParseSize(const std::string& text, int& w, int& h) {
    // The first x splits the text: 540x960 gives 540 and 960, while 540x960x2 leaves "960x2",
    // which ParseWhole refuses, as it does the empty half of "540x". w and h are written only once
    // both sides have passed.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long a = 0, b = 0;
    if (!ParseWhole(text.substr(0, x), 16384, a) || !ParseWhole(text.substr(x + 1), 16384, b)) return false;
    if (a < 64 || b < 64) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Runs ParseSize for its verdict only; the numbers are thrown away and ParseOptions splits the
// text again.
const CLI::Validator kSize(
    [](std::string& v) -> std::string {
        int w = 0, h = 0;
        return ParseSize(v, w, h) ? std::string()
                                  : "expected WxH with both sides from 64 to 16384 (e.g. 540x960), not " + Quoted(v);
    },
    "");

const CLI::Validator kDpi(
    [](std::string& v) -> std::string {
        char* end = nullptr;
        errno = 0;
        double d = v.empty() ? 0.0 : std::strtod(v.c_str(), &end);
        // end must stand at the terminator, so "160dpi" fails although strtod reads 160 from it.
        // errno catches overflow such as 1e999; isfinite turns down "inf" and "nan", which strtod
        // accepts.
        bool ok = !v.empty() && end && *end == '\0' && errno == 0 && std::isfinite(d) && d >= 1.0 && d <= 10000.0;
        return ok ? std::string() : "expected a number D from 1 to 10000 (e.g. 160), not " + Quoted(v);
    },
    "");

const CLI::Validator kSkill(
    [](std::string& v) -> std::string {
        char* end = nullptr;
        errno = 0;
        double d = v.empty() ? 0.0 : std::strtod(v.c_str(), &end);
        // No isfinite is needed: infinity exceeds 1, and a comparison with NaN is false.
        bool ok = !v.empty() && end && *end == '\0' && errno == 0 && d >= 0.0 && d <= 1.0;
        return ok ? std::string() : "expected a number S from 0 to 1 (e.g. 0.5), not " + Quoted(v);
    },
    "");

const CLI::Validator kFolder(
    [](std::string& v) -> std::string {
        // With the error_code overload a failing lookup yields false instead of an exception, so
        // it ends as a usage message.
        std::error_code ec;
        return std::filesystem::is_directory(v, ec) ? std::string() : "expected an existing folder DIR, not " + Quoted(v);
    },
    "");

const CLI::Validator kFile(
    [](std::string& v) -> std::string {
        std::error_code ec;
        return std::filesystem::is_regular_file(v, ec) ? std::string() : "expected an existing file FILE, not " + Quoted(v);
    },
    "");

const CLI::Validator kNonEmpty(
    [](std::string& v) -> std::string { return v.empty() ? "expected a path, not an empty text" : std::string(); },
    "");

// DefaultPath() is asked at run time, so the help shows the actual default folder. Build calls
// this on every start, not just for --help.
std::string Footer() {
    return "Controls:\n"
           "  mouse or touch  grab a body and drag it where it must go\n"
           "  Esc             close the settings window; otherwise ask to quit (Esc again quits)\n"
           "  P               pause and resume (losing focus, hiding or minimising the window pauses too)\n"
           "  F11             fullscreen on and off\n"
           "  with --dev      R retry, E clear, F or Right next level, D or Left previous level,\n"
           "                  N network off and on\n"
           "\nFiles:\n"
           "  data folder     " + eng::DataFolder::DefaultPath() + "\n"
           "                  (saves, preferences, analytics logs, window size; --data-dir DIR)\n"
           "  log             written to stderr; --log FILE writes it to FILE too\n"
           "\nUsage errors exit with 2, start-up and content failures with 1.\n";
}

// o and size are bound by reference and filled during the parse, so both must outlive it. An
// option that is not given leaves its field at the default from AppOptions.
void Build(CLI::App& app, AppOptions& o, std::string& size) {
    app.set_version_flag("--version", std::string("springhand ") + SH_VERSION);
    app.footer(Footer());
    app.add_flag("--headless", o.headless, "Run without a window (chosen automatically without a display)");
    app.add_flag("--no-render", o.noRender, "Headless: skip drawing altogether (no screenshots)");
    app.add_flag("--adapt-resolution", o.adaptResolution,
                 "Headless: adapt the rendering resolution to the frame rate after each level, as a window run does");
    app.add_flag("--autoplay", o.autoplay, "Play every level by its authored solution");
    app.add_option("--skill", o.skill,
                   "Autoplay as a person of skill S from 0 to 1 who retries until a clear (1: the authored drags)")
        ->type_name("S")
        ->check(kSkill);
    app.add_option("--max-tries", o.maxTries, "With --skill: tries of a level before it is given up (default 5)")
        ->type_name("N")
        ->check(Whole(2147483647ull, "a whole number N of 1 or more"));
    // 1 << 62 fits the int64_t field, and since a sign is refused, -1 can only mean that the
    // option was not given.
    app.add_option("--frames", o.frames, "Stop after N frames")->type_name("N")->check(Whole(1ull << 62, "a whole number N of 0 or more"));
    app.add_option("--levels", o.levels, "Stop after N level ends (cleared, failed or retried; with --skill, cleared or given up)")
        ->type_name("N")
        ->check(Whole(2147483647ull, "a whole number N of 0 or more"));
    app.add_option("--seed", o.seed, "Seed N of the engine's random numbers and of --skill (default 1)")
        ->type_name("N")
        ->check(Whole(4294967295ull, "a whole number N from 0 to 4294967295"));
    app.add_option("--data-dir", o.dataDir, "Data folder DIR (saves, preferences; default below)")
        ->type_name("DIR")
        ->check(kNonEmpty);
    app.add_option("--content", o.contentDir, "Content root folder DIR")->type_name("DIR")->check(kFolder);
    app.add_option("--size", size, "Window size WxH (default: 9:16 fitting the screen; headless 540x960)")
        ->type_name("WxH")
        ->check(kSize);
    app.add_flag("--fullscreen", o.fullscreen, "Start in desktop fullscreen (F11 toggles)");
    app.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh (frames stay paced at 60 per second)");
    app.add_option("--dpi", o.dpi, "Screen dpi D to report where the display gives none")->type_name("D")->check(kDpi);
    app.add_flag("--dev", o.dev, "Development build: debug keys and the touch cursor");
    app.add_flag("--offline", o.offline, "Report no network");
    app.add_option("--sdk-config", o.sdkConfig, "Settings FILE of the SDK stand-ins (JSON)")->type_name("FILE")->check(kFile);
    app.add_option("--input-script", o.inputScript, "Pointer events FILE to play (JSON)")->type_name("FILE")->check(kFile);
    app.add_option("--screenshot", o.screenshot, "Write a PNG of a frame to FILE")
                     ->type_name("FILE")
                     ->check(kNonEmpty);
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame N of the screenshot (default: the last)")
        ->type_name("N")
        ->check(Whole(1ull << 62, "a whole number N of 0 or more"));
    app.add_option("--summary", o.summaryFile, "Write the run summary as JSON to FILE")->type_name("FILE")->check(kNonEmpty);
    app.add_option("--log", o.logFile, "Also write the log to FILE")->type_name("FILE")->check(kNonEmpty);
    app.add_option("--scene", o.scene, "Load scene PATH from content instead of the main one (e.g. Scenes/Ragdoll3D)")
        ->type_name("PATH")
        ->check(kNonEmpty);
    app.add_option("--level", o.level, "Play only level template PATH from content, level after level (e.g. Levels/Level_019)")
        ->type_name("PATH")
        ->check(kNonEmpty);
    app.add_flag("--without-idea", o.withoutIdea, "Deactivate the objects that carry each level's idea before it starts");
    app.add_flag("--ui-test", o.uiTest, "Show the one-button test screen")->group("");
    app.add_option("--service-screen", o.serviceScreen,
                   "Development: show the consent dialog or the connectivity notice (3 s offline)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"consent", "connectivity"}));
}

// One line for any parse error: CLI11's own texts name the option; ours also say the form.
std::string OneLine(const CLI::ParseError& e) {
    // Line breaks become blanks and trailing blanks are dropped, so a two-line text such as "a",
    // "b" is printed as "a b".
    std::string m = e.what();
    for (char& c : m)
        if (c == '\n') c = ' ';
    while (!m.empty() && m.back() == ' ') m.pop_back();
    return m;
}

}  // namespace

// o and size exist only to give Build something to bind; nothing is parsed into them.
std::string HelpText() {
    AppOptions o;
    std::string size;
    CLI::App app{"Spring Hand: touch a body, a springy hand grabs it, drag it where it must go."};
    app.name("springhand");
    Build(app, o, size);
    return app.help();
}

int ParseOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Spring Hand: touch a body, a springy hand grabs it, drag it where it must go."};
    app.name("springhand");
    std::string size;
    Build(app, o, size);
    try {
        // CallForHelp and CallForVersion derive from ParseError, so their handlers must come
        // first; otherwise --help would be reported as a usage error with exit code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "springhand: %s (see springhand --help)\n", OneLine(e).c_str());
        return 2;
    }
    if (!size.empty()) {
        // kSize has already accepted this text, so the result needs no test. It also refuses an
        // empty text, so a non-empty size means --size was given.
        ParseSize(size, o.width, o.height);
        o.sizeGiven = true;
    }
    // The default is -1 and the validator admits no sign, so 0 or more means the option was given.
    if (o.screenshotFrame >= 0 && o.screenshot.empty()) {
        std::fprintf(stderr, "springhand: --screenshot-frame N needs --screenshot FILE\n");
        return 2;
    }
    if (o.noRender && !o.screenshot.empty()) {
        std::fprintf(stderr, "springhand: --screenshot needs drawing; it cannot be combined with --no-render\n");
        return 2;
    }
    // Tests whether skill holds a value, not the value itself, so --skill 0 needs --autoplay too.
    if (o.skill && !o.autoplay) {
        std::fprintf(stderr, "springhand: --skill S needs --autoplay\n");
        return 2;
    }
    // maxTries holds 5 by default, so its value cannot tell whether the option was typed; the
    // parse count can.
    if (app.count("--max-tries") > 0 && !o.skill) {
        std::fprintf(stderr, "springhand: --max-tries N needs --skill S\n");
        return 2;
    }
    // Whole admits 0 to 2147483647 here, so 0 is the one value that reaches this branch, and the
    // message can quote it as fixed text.
    if (o.maxTries < 1) {
        std::fprintf(stderr, "springhand: --max-tries: expected a whole number N of 1 or more, not \"0\"\n");
        return 2;
    }
    if (o.noRender && o.fullscreen) {
        std::fprintf(stderr, "springhand: --fullscreen needs a window; it cannot be combined with --no-render\n");
        return 2;
    }
    return -1;
}
