// AdKeysXXX: this game's key set. Its values come from a settings file (one JSON object whose
// keys are the AdKeys property names and whose values are texts); each value is checked against
// the form the game uses for it. A wrong value is reported by its key (never by its value, which
// may be a secret) and left empty; a key the file does not have is empty.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ads/keys/AdKeys.h"
#include "engine/core/Result.h"

class AdKeysXXX final : public Zelto::AdKeys {
public:
    // The keys in slot order.
    enum class Key {
        MaxSdkKey, MaxInterstitialAdUnitId, MaxRewardedAdUnitId, MaxBannerAdUnitId, AdjustAppToken,
        AdjustEngagementEventToken, AdjustGenericEventToken, AdjustLevelEndEventToken,
        AdjustLevelLoopEventToken, AdjustLevelStartEventToken, AdjustSessionStartEventToken,
        AmazonAppId, AmazonVideoInterSlotId, AmazonBannerSlotId, AmazonRewardedSlotId, OdeeoAppKey,
        OdeeoIconPlacementId, OdeeoIconTestId, OdeeoBannerPlacementId, OdeeoRewardedIconPlacementId,
        Count
    };
    static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

    static const char* KeyName(Key key);
    // Empty when `value` has the form of `key` (the empty text always does), else the form wanted.
    static std::string CheckForm(Key key, const std::string& value);

    // The key set of one JSON text. It fails when the text is not a JSON object; a key it does not
    // know or a wrong value is a problem (problems()), and that key stays empty.
    static eng::Result<AdKeysXXX> FromJson(std::string_view text);
    // Reads the file. Every failure and problem is logged naming the file and the key; problems()
    // then holds those messages.
    static eng::Result<AdKeysXXX> Load(const std::string& file);

    const std::vector<std::string>& problems() const { return _problems; }

    std::string MaxSdkKey() const override { return Get(Key::MaxSdkKey); }
    std::string MaxInterstitialAdUnitId() const override { return Get(Key::MaxInterstitialAdUnitId); }
    std::string MaxRewardedAdUnitId() const override { return Get(Key::MaxRewardedAdUnitId); }
    std::string MaxBannerAdUnitId() const override { return Get(Key::MaxBannerAdUnitId); }
    std::string AdjustAppToken() const override { return Get(Key::AdjustAppToken); }
    std::string AdjustEngagementEventToken() const override { return Get(Key::AdjustEngagementEventToken); }
    std::string AdjustGenericEventToken() const override { return Get(Key::AdjustGenericEventToken); }
    std::string AdjustLevelEndEventToken() const override { return Get(Key::AdjustLevelEndEventToken); }
    std::string AdjustLevelLoopEventToken() const override { return Get(Key::AdjustLevelLoopEventToken); }
    std::string AdjustLevelStartEventToken() const override { return Get(Key::AdjustLevelStartEventToken); }
    std::string AdjustSessionStartEventToken() const override { return Get(Key::AdjustSessionStartEventToken); }
    std::string AmazonAppId() const override { return Get(Key::AmazonAppId); }
    std::string AmazonVideoInterSlotId() const override { return Get(Key::AmazonVideoInterSlotId); }
    std::string AmazonBannerSlotId() const override { return Get(Key::AmazonBannerSlotId); }
    std::string AmazonRewardedSlotId() const override { return Get(Key::AmazonRewardedSlotId); }
    std::string OdeeoAppKey() const override { return Get(Key::OdeeoAppKey); }
    std::string OdeeoIconPlacementId() const override { return Get(Key::OdeeoIconPlacementId); }
    std::string OdeeoIconTestId() const override { return Get(Key::OdeeoIconTestId); }
    std::string OdeeoBannerPlacementId() const override { return Get(Key::OdeeoBannerPlacementId); }
    std::string OdeeoRewardedIconPlacementId() const override { return Get(Key::OdeeoRewardedIconPlacementId); }

private:
    const std::string& Get(Key key) const { return _values[static_cast<size_t>(key)]; }
    std::array<std::string, kKeyCount> _values;
    std::vector<std::string> _problems;
};
