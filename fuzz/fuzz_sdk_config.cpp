// The SDK stand-ins' settings file: any text gives settings or one error naming the place.
#include "FuzzSupport.h"
#include "sdk/SdkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = sdk::SdkConfig::FromJson(fuzz::Text(data, size), "fuzz.json");
    if (!config && config.error().empty()) fuzz::Fail("a refused settings text gives no error");
    return 0;
}
