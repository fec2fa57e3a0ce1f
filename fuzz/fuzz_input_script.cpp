// Input scripts (--input-script): any file gives steps or one error naming the step.
#include "FuzzSupport.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Scratch() + "/script.json";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    std::string error;
    auto script = InputScript::Load(path, error);
    if (!script) {
        if (error.empty()) fuzz::Fail("a refused script gives no error");
        return 0;
    }
    for (const auto& step : script->steps)
        if (step.frame < 0) fuzz::Fail("a step before frame 0");
    return 0;
}
