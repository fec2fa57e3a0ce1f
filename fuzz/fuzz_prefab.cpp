// Object templates (prefabs and scenes share the format): any text parses or fails with a message,
// and a parsed template written out parses back and writes the same text again.
#include "FuzzSupport.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static eng::Engine engine;  // components look for the running engine while they are built
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto prefab = eng::Prefab::Parse(fuzz::Text(data, size), "fuzz.json", nullptr);
    if (!prefab) return 0;
    const std::string written = eng::PrefabWriter::ToJson(prefab->root(), -1);
    auto again = eng::Prefab::Parse(written, "written.json", nullptr);
    if (!again) fuzz::Fail("a written template does not parse", written);
    if (eng::PrefabWriter::ToJson(again->root(), -1) != written) fuzz::Fail("a written template reads back different", written);
    return 0;
}
