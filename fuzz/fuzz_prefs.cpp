// The preferences file: any content loads (a bad one is set aside) and what loaded flushes to a
// file that loads back to the same keys and values.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"

namespace {
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::Scratch() + "/prefs.json";
    std::error_code ec;
    std::filesystem::remove(path + ".bad", ec);
    fuzz::WriteFile(path, fuzz::Text(data, size));
    eng::PreferencesStore store(path);
    store.Load();

    // Force a flush of what was loaded.
    store.SetInt("fuzz.touch", 1);
    store.DeleteKey("fuzz.touch");
    if (!store.Flush()) fuzz::Fail("flushing loaded preferences failed");
    eng::PreferencesStore again(path);
    again.Load();
    if (again.Keys() != store.Keys()) fuzz::Fail("flushed preferences read back with other keys");
    for (const std::string& key : store.Keys()) {
        if (again.GetString(key, "\x01") != store.GetString(key, "\x01") || again.GetInt(key, -7) != store.GetInt(key, -7) ||
            !SameFloat(again.GetFloat(key, -7.5f), store.GetFloat(key, -7.5f)))
            fuzz::Fail("a flushed preference reads back different", key);
    }
    return 0;
}
