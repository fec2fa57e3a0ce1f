// eng::UrlOpener: opens a web address in the user's browser. Only "https://" addresses are opened;
// anything else is refused with a log error. The browser is started as "xdg-open <url>" with
// posix_spawnp and no shell, so the address is one argument whatever characters it holds. The
// spawner can be replaced so tests check the arguments without starting a browser.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UrlOpener {
public:
    // Starts argv[0] with the arguments; returns false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // No spawner: posix_spawnp, with the child reaped in the background.
    explicit UrlOpener(Spawner spawner = {});

    // True when the address may be opened: "https://" (the scheme in any case) and something after it.
    static bool IsAllowed(std::string_view url);
    // The argument vector that opens `url`, or none when it is not allowed.
    static std::optional<std::vector<std::string>> BrowserArgv(std::string_view url);

    // Logs an error and returns false for a refused address or a browser that cannot be started.
    bool Open(std::string_view url);

    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    Spawner _spawner;
};

}  // namespace eng
