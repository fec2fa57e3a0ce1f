// The service hub's record: any text is read or refused; a read record, once repaired, saves to a
// text that reads back with no problems, needs no more repairs and saves the same again.
#include "FuzzSupport.h"
#include "service/SaveData.h"

using Zelto::HyperCasual::SaveData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr float kDpi = 250.0f;
    auto record = SaveData::FromJson(fuzz::Text(data, size));
    if (!record) return 0;
    record->Verify(kDpi);
    const std::string saved = record->ToJson();
    auto back = SaveData::FromJson(saved);
    if (!back || !back->readProblems.empty()) fuzz::Fail("a saved hub record does not read back", saved);
    SaveData& again = *back;
    if (!again.Verify(kDpi).empty()) fuzz::Fail("a repaired hub record needs repairs again", saved);
    if (again.ToJson() != saved) fuzz::Fail("a saved hub record reads back different", saved);
    return 0;
}
