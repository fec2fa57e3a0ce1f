// Zelto::AudioAdManager::AudioAdImpressionData: one paid audio-ad impression, as the providers
// report it and the ad service sends it to analytics ("ad_impression").
#pragma once
#include <string>

namespace Zelto::AudioAdManager {

class AudioAdImpressionData {
public:
    static constexpr const char* kAdPlatform = "AudioAdsMediation";

    AudioAdImpressionData(std::string adSource, std::string adUnitName, std::string adFormat, double revenue)
        : _adSource(std::move(adSource)), _adUnitName(std::move(adUnitName)), _adFormat(std::move(adFormat)),
          _revenue(revenue) {}

    const std::string& AdPlatform() const { return _adPlatform; }
    const std::string& AdSource() const { return _adSource; }
    const std::string& AdUnitName() const { return _adUnitName; }
    const std::string& AdFormat() const { return _adFormat; }
    double Revenue() const { return _revenue; }  // US dollars

    // "AdPlatform: AudioAdsMediation, AdSource: Odeeo, AdUnitName: ..., AdFormat: ..., Revenue: 0.0042"
    std::string ToString() const;

private:
    std::string _adPlatform = kAdPlatform;
    std::string _adSource;
    std::string _adUnitName;
    std::string _adFormat;
    double _revenue = 0.0;
};

}  // namespace Zelto::AudioAdManager
