// The resolution settings of the main scene: any text is read or refused; what was read writes
// to a text that reads back the same.
#include "FuzzSupport.h"
#include "service/ResolutionSettings.h"

using Zelto::HyperCasual::ResolutionSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto settings = ResolutionSettings::FromJson(fuzz::Text(data, size));
    if (!settings) return 0;
    const std::string written = ResolutionSettings::ToJson(*settings);
    auto again = ResolutionSettings::FromJson(written);
    if (!again) fuzz::Fail("written settings do not parse", again.error());
    if (ResolutionSettings::ToJson(*again) != written) fuzz::Fail("written settings read back different", written);
    return 0;
}
