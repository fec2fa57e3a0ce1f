// eng::PlatformInfo: facts about the device the game asks for: screen size in pixels and dpi (set
// by the host that owns the window; the --dpi setting stands in when the host gives none), device
// model, device language, the development-build flag, the product name, and the application and
// engine versions.
// Model and language are read once, on first use.
#pragma once
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace eng {

class PlatformInfo {
public:
    // The dpi reported when neither the host nor the setting gives one: a desktop monitor's.
    static constexpr float kFallbackDpi = 96.0f;
    static constexpr const char* kDmiProductName = "/sys/devices/virtual/dmi/id/product_name";
    // The game's name as players see it: window title, consent dialog, review panel.
    static constexpr const char* kProductName = "Spring Hand";

    bool developmentBuild = false;  // --dev: debug keys, touch cursor
    float dpiSetting = 0.0f;        // --dpi; 0: none
    std::string productName = kProductName;

    // The host tells the screen's size and its dpi (0 when the display does not say).
    void SetScreen(int width, int height, float hostDpi = 0.0f);
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    // The host's dpi when it gives one, else the setting, else kFallbackDpi.
    float Dpi() const;

    // "ThinkPad X1 Carbon" from the firmware, or "<system> <machine>" ("Linux x86_64") from uname.
    const std::string& DeviceModel() const;
    // "en-US" style, from LC_ALL, LC_MESSAGES or LANG.
    const std::string& DeviceLanguage() const;
    SystemLanguage Language() const { return LanguageFromTag(DeviceLanguage()); }
    // Tests and hosts that know better set these.
    void SetDeviceModel(std::string model) { _model = std::move(model); }
    void SetDeviceLanguage(std::string tag) { _language = std::move(tag); }

    static std::string ApplicationVersion();  // the build's version, "0.1.0"
    static std::string EngineVersion();       // "SpringHand Engine 0.1.0"

    // The model from a product-name file, falling back to uname when it is missing or empty.
    static std::string DetectDeviceModel(const std::string& productNamePath = kDmiProductName);
    static std::string DetectDeviceLanguage();

private:
    int _width = 0;
    int _height = 0;
    float _hostDpi = 0.0f;
    mutable std::optional<std::string> _model;
    mutable std::optional<std::string> _language;
};

}  // namespace eng
