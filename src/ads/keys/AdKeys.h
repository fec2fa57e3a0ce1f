// Zelto::AdKeys: the keys, tokens and unit ids of the outside SDKs. The base answers every key with
// the empty text, which switches off what it feeds; the game's key set (AdKeysXXX) answers with
// the values of its settings file. Instantiate() makes the game's set, so no value is compiled in.
// The SDK key, app tokens, app keys and app ids are secrets: nothing here logs a value.
#pragma once
#include <memory>
#include <string>

namespace eng {
class Engine;
}

namespace Zelto {

class AdKeys {
public:
    // The settings file of the game's key set, relative to the content root.
    static constexpr const char* kDefaultSettingsFile = "settings/ad_keys.json";

    virtual ~AdKeys() = default;

    // The game's key set, read from `engine`'s settings file: the file named by its SDK settings'
    // "adKeysFile", else <content root>/settings/ad_keys.json. When there is no such file it logs
    // "AdKeys の派生クラスが見当たりません。" and returns a plain AdKeys (every key empty).
    static std::unique_ptr<AdKeys> Instantiate(eng::Engine& engine);
    // The same from a given file.
    static std::unique_ptr<AdKeys> Instantiate(const std::string& settingsFile);
    // The file Instantiate(engine) reads.
    static std::string SettingsFile(eng::Engine& engine);

    virtual std::string MaxSdkKey() const { return {}; }
    virtual std::string MaxInterstitialAdUnitId() const { return {}; }
    virtual std::string MaxRewardedAdUnitId() const { return {}; }
    virtual std::string MaxBannerAdUnitId() const { return {}; }
    virtual std::string AdjustAppToken() const { return {}; }
    virtual std::string AdjustEngagementEventToken() const { return {}; }
    virtual std::string AdjustGenericEventToken() const { return {}; }
    virtual std::string AdjustLevelEndEventToken() const { return {}; }
    virtual std::string AdjustLevelLoopEventToken() const { return {}; }
    virtual std::string AdjustLevelStartEventToken() const { return {}; }
    virtual std::string AdjustSessionStartEventToken() const { return {}; }
    virtual std::string AmazonAppId() const { return {}; }
    virtual std::string AmazonVideoInterSlotId() const { return {}; }
    virtual std::string AmazonBannerSlotId() const { return {}; }
    virtual std::string AmazonRewardedSlotId() const { return {}; }
    virtual std::string OdeeoAppKey() const { return {}; }
    virtual std::string OdeeoIconPlacementId() const { return {}; }
    virtual std::string OdeeoIconTestId() const { return {}; }
    virtual std::string OdeeoBannerPlacementId() const { return {}; }
    virtual std::string OdeeoRewardedIconPlacementId() const { return {}; }
};

}  // namespace Zelto
