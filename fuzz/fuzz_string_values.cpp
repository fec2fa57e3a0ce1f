// key:value lists: byte 0 is the separator, byte 1 the pieces to skip, the rest the text. Reading
// never fails; numbers parse or give the default; the values written back as "k:v" pieces read
// back to the same dictionary.
#include "FuzzSupport.h"
#include "frame/StringValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    char separator = static_cast<char>(data[0]);
    int skip = data[1] % 4;
    StringValues values(fuzz::Text(data + 2, size - 2), skip, separator);
    std::string rebuilt;
    for (const auto& [k, v] : values.values) {
        (void)values.GetInt(k, 0);
        (void)values.GetFloat(k, 0.0f);
        if (k.find(':') != std::string::npos || v.find(':') != std::string::npos) fuzz::Fail("a piece kept a colon", k);
        rebuilt += k + ":" + v + separator;
    }
    StringValues again(rebuilt, 0, separator);
    if (again.values != values.values) fuzz::Fail("key:value pieces read back different", rebuilt);
    return 0;
}
