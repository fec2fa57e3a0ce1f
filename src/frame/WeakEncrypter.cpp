#include "frame/WeakEncrypter.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

std::vector<uint8_t> WeakEncrypter::Encrypt(std::string_view text, const Key& key) {
    std::vector<uint8_t> b(text.begin(), text.end());
    if (!key) {
        eng::Log::Warning("WeakEncrypter.Encrypt() : no key. return plain text.");
        return b;
    }
    // An absent key and an empty one differ: the empty one would make the modulo below divide by
    // zero.
    if (key->empty() && !b.empty()) throw std::invalid_argument("WeakEncrypter: the key is empty");
    uint32_t h = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // The hash must take the byte before the XOR overwrites it. For "AB" it goes 65, then 65 *
        // 31 + 66 = 2081, stored as 00 00 08 21.
        h = UpdateHash(h, b[i]);
        b[i] = static_cast<uint8_t>(b[i] ^ static_cast<uint8_t>((*key)[i % key->size()]));
    }
    std::vector<uint8_t> out{static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                             static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h)};
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::optional<std::string> WeakEncrypter::Decrypt(const std::vector<uint8_t>& encrypted, const Key& key) {
    if (encrypted.size() < 4) return std::nullopt;
    if (!key) return std::string(encrypted.begin(), encrypted.end());
    try {
        if (key->empty() && encrypted.size() > 4) throw std::invalid_argument("WeakEncrypter: the key is empty");
        uint32_t stored = (uint32_t(encrypted[0]) << 24) | (uint32_t(encrypted[1]) << 16) |
                          (uint32_t(encrypted[2]) << 8) | uint32_t(encrypted[3]);
        uint32_t h = 0;
        std::string text;
        text.reserve(encrypted.size() - 4);
        for (size_t i = 4; i < encrypted.size(); ++i) {
            // Subtracting the 4 header bytes restarts the key at its first character, in step with
            // Encrypt.
            uint8_t plain = static_cast<uint8_t>(encrypted[i] ^ static_cast<uint8_t>((*key)[(i - 4) % key->size()]));
            h = UpdateHash(h, plain);
            text.push_back(static_cast<char>(plain));
        }
        if (h != stored) return std::nullopt;
        return text;
    } catch (const std::exception& e) {
        eng::Log::Exception(e, "WeakEncrypter.Decrypt");
        return std::nullopt;
    }
}

eng::Status WeakEncrypter::Save(std::string_view text, const Key& key, const std::string& path) {
    try {
        return eng::Files::WriteAtomic(path, Encrypt(text, key));
    } catch (const std::exception& e) {
        return eng::Status::Fail(e.what());
    }
}

eng::Result<std::string> WeakEncrypter::Load(const Key& key, const std::string& path) {
    auto bytes = eng::Files::ReadBytes(path);
    if (!bytes) return eng::Status::Fail(bytes.error());
    auto text = Decrypt(*bytes, key);
    if (!text) return eng::Status::Fail("hash value not match.");
    return std::move(*text);
}
