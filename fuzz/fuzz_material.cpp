// Material files: any text gives a material or an error naming the file.
#include "FuzzSupport.h"
#include "engine/render/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto material = eng::Material::Parse(std::string(fuzz::Text(data, size)), "fuzz.mat");
    if (!material && material.error().empty()) fuzz::Fail("a refused material gives no error");
    if (material) (void)(*material)->Clone();
    return 0;
}
