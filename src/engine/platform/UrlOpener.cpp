/*
 * Checks a web address, builds the command for it and passes that to the spawner, by default one
 * that starts a process and lets a detached thread wait for it. Open gets its command from
 * BrowserArgv, which asks IsAllowed first, so a refused address does not reach the spawner.
 * Success means that the process started, not that a page was shown.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

namespace {
constexpr std::string_view kScheme = "https://";
constexpr const char* kBrowser = "xdg-open";
}  // namespace

// An empty std::function tests false, which selects the real spawner.
UrlOpener::UrlOpener(Spawner spawner) : _spawner(spawner ? std::move(spawner) : Spawner(&SpawnDetached)) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    // Refuses the bare scheme too (8 characters), and keeps the loop below within the text.
    if (url.size() <= kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    // A NUL would silently cut the argument short.
    return url.find('\0') == std::string_view::npos;
}

std::optional<std::vector<std::string>> UrlOpener::BrowserArgv(std::string_view url) {
    if (!IsAllowed(url)) return std::nullopt;
    return std::vector<std::string>{kBrowser, std::string(url)};
}

bool UrlOpener::Open(std::string_view url) {
    auto argv = BrowserArgv(url);
    if (!argv) {
        Log::Error("[Platform.OpenURL] refused \"" + std::string(url) + "\": only https:// addresses are opened");
        return false;
    }
    if (!_spawner(*argv)) {
        Log::Error("[Platform.OpenURL] could not start " + std::string(kBrowser) + " for \"" + std::string(url) + "\"");
        return false;
    }
    return true;
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, so argv must stay unchanged until the spawn call
    // returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The browser outlives nothing of ours, but its exit status must be collected or it lingers
    // as a zombie until we exit.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait; only then is it repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
