/*
 * Builds the one-line text form of an impression, using the shared HubText number format for the
 * revenue.
 */
#include "audioads/AudioAdImpressionData.h"

#include "service/SystemServiceText.h"

namespace Zelto::AudioAdManager {

std::string AudioAdImpressionData::ToString() const {
    return "AdPlatform: " + _adPlatform + ", AdSource: " + _adSource + ", AdUnitName: " + _adUnitName +
           ", AdFormat: " + _adFormat + ", Revenue: " + HyperCasual::HubText::Default(_revenue);
}

}  // namespace Zelto::AudioAdManager
