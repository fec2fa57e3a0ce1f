/*
 * Gathers device facts from the host, the settings and the system. The model and language are
 * detected lazily and cached in mutable optionals, so const getters can fill them; a value set
 * beforehand suppresses detection. The returned references point into those caches.
 */
#include "engine/platform/PlatformInfo.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "engine/platform/Files.h"

#ifndef SH_VERSION
#define SH_VERSION "0.0.0"
#endif

namespace eng {

namespace {

// Text of nothing but whitespace gives an empty string, which DetectDeviceModel treats like a
// missing file.
std::string Trim(std::string s) {
    const char* ws = " \t\r\n";
    auto first = s.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

}  // namespace

void PlatformInfo::SetScreen(int width, int height, float hostDpi) {
    // Negative sizes become 0, and a dpi that is not positive counts as not given, which lets Dpi
    // fall through to the setting.
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _hostDpi = hostDpi > 0 ? hostDpi : 0.0f;
}

float PlatformInfo::Dpi() const {
    if (_hostDpi > 0) return _hostDpi;
    if (dpiSetting > 0) return dpiSetting;
    return kFallbackDpi;
}

const std::string& PlatformInfo::DeviceModel() const {
    if (!_model) _model = DetectDeviceModel();
    return *_model;
}

const std::string& PlatformInfo::DeviceLanguage() const {
    if (!_language) _language = DetectDeviceLanguage();
    return *_language;
}

std::string PlatformInfo::ApplicationVersion() { return SH_VERSION; }
std::string PlatformInfo::EngineVersion() { return "SpringHand Engine " SH_VERSION; }

std::string PlatformInfo::DetectDeviceModel(const std::string& productNamePath) {
    if (auto text = Files::ReadText(productNamePath)) {
        std::string model = Trim(*text);
        if (!model.empty()) return model;
    }
    // Reached when the product file is unreadable or blank.
    utsname u {};
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return "Unknown";
}

std::string PlatformInfo::DetectDeviceLanguage() {
    return LanguageTagFromLocale(
        MessageLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

}  // namespace eng
