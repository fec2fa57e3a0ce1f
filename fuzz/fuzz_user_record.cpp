// The player's saved record: any text is read or refused, and whatever was read saves to a text
// that reads back cleanly to the same record.
#include "FuzzSupport.h"
#include "frame/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Result<UserData> user = UserData::FromJson(fuzz::Text(data, size));
    if (!user.ok()) return 0;
    const std::string saved = user->ToJson();
    eng::Result<UserData> again = UserData::FromJson(saved);
    if (!again.ok() || !again->unreadKeys.empty()) fuzz::Fail("a saved record does not read back", saved);
    if (again->ToJson() != saved) fuzz::Fail("a saved record reads back different", saved);
    return 0;
}
