// The SDK stand-ins' settings file: any text gives settings or one error naming the place.
#include "FuzzSupport.h"
#include "sdk/SdkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto config = sdk::SdkConfig::Parse(fuzz::Text(data, size), "fuzz.json", &error);
    if (!config) {
        if (error.empty()) fuzz::Fail("a refused settings text gives no error");
        return 0;
    }
    return 0;
}
