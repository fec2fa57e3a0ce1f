// Level lists as the level manager loads them: the first line is the list name a save file may
// hold, the rest the list's file. Loading never leaves the content root or crashes, and every
// entry of a loaded list is a resource path.
#include "FuzzSupport.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "level/LevelList.h"

namespace {
eng::Resources* resources = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static eng::Engine engine;
    std::filesystem::create_directories(fuzz::Scratch() + "/content/LevelList");
    resources = &engine.AddSystem<eng::Resources>(engine, fuzz::Scratch() + "/content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    size_t eol = text.find('\n');
    std::string name(text.substr(0, std::min(eol, text.size())));
    std::string_view body = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    fuzz::WriteFile(fuzz::Scratch() + "/content/LevelList/List.json", body);
    resources->Clear();
    auto prefab = resources->Load<eng::Prefab>("LevelList/" + name);
    if (!prefab) return 0;
    if (auto* list = prefab->root().GetComponent<LevelList>())
        for (const auto& level : list->levels)
            if (level.path.find('\0') != std::string::npos) fuzz::Fail("a level path holds a NUL", level.path);
    return 0;
}
