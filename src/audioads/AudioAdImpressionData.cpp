/*
 * Joins an impression's five fields into one line of labelled text, with the revenue in its
 * shortest number form.
 */
#include "audioads/AudioAdImpressionData.h"

#include "engine/core/NumberText.h"

namespace Zelto::AudioAdManager {

std::string AudioAdImpressionData::ToString() const {
    return "AdPlatform: " + _adPlatform + ", AdSource: " + _adSource + ", AdUnitName: " + _adUnitName +
           ", AdFormat: " + _adFormat + ", Revenue: " + eng::NumberText::Shortest(_revenue);
}

}  // namespace Zelto::AudioAdManager
