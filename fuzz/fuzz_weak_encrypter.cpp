// The keyed scrambling: byte 0 is the key length (255: no key), then the key, then the data.
// Unscrambling any data never crashes; scrambling the data and unscrambling it gives it back; with
// a key, one changed stored byte is always caught.
#include <vector>

#include "FuzzSupport.h"
#include "frame/WeakEncrypter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    size_t keyLength = data[0];
    WeakEncrypter::Key key;
    size_t at = 1;
    if (keyLength != 255) {
        keyLength = std::min(keyLength, size - 1);
        key = std::string(reinterpret_cast<const char*>(data + 1), keyLength);
        at += keyLength;
    }
    std::string_view plain = fuzz::Text(data + at, size - at);
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    (void)WeakEncrypter::Decrypt(bytes, key);

    if (key && key->empty() && !plain.empty()) return 0;  // an empty key cannot scramble anything
    std::vector<uint8_t> stored = WeakEncrypter::Encrypt(plain, key);
    auto back = WeakEncrypter::Decrypt(stored, key);
    if (!key && plain.size() < 4) return 0;  // the unkeyed form of fewer than four bytes is no record
    if (!back || *back != plain) fuzz::Fail("scrambled data does not come back", plain);
    if (key && !stored.empty()) {
        stored[stored.size() / 2] ^= 0x5a;
        if (WeakEncrypter::Decrypt(stored, key)) fuzz::Fail("a changed byte went unnoticed", plain);
    }
    return 0;
}
