// The resolution settings of the main scene: any text is read or refused; what was read writes
// to a text that reads back the same.
#include "FuzzSupport.h"
#include "service/ResolutionSettings.h"

using Zelto::HyperCasual::ResolutionSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResolutionSettings settings;
    if (!ResolutionSettings::FromJson(settings, fuzz::Text(data, size)).empty()) return 0;
    const std::string written = ResolutionSettings::ToJson(settings);
    ResolutionSettings again;
    if (std::string e = ResolutionSettings::FromJson(again, written); !e.empty()) fuzz::Fail("written settings do not parse", e);
    if (ResolutionSettings::ToJson(again) != written) fuzz::Fail("written settings read back different", written);
    return 0;
}
