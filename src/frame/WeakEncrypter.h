// A keyed scrambling of text with a 32-bit integrity check, for files that should not be edited by
// hand. It is not encryption: the key is XOR-ed over the bytes. Output layout: the check value as 4
// bytes, most significant first, then the scrambled bytes. The check runs over the plain bytes, so
// a changed byte and a wrong key are both caught. Without a key the text is stored plain.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

class WeakEncrypter {
public:
    using Key = std::optional<std::string>;
    static constexpr uint32_t Multiplier = 31;  // the check value's step, h = h * M + byte

    static uint32_t UpdateHash(uint32_t prev, uint8_t newByte) { return prev * Multiplier + newByte; }
    // Throws std::invalid_argument for an empty key when there is something to scramble.
    static std::vector<uint8_t> Encrypt(std::string_view text, const Key& key);
    // nullopt when the data is too short, the check value does not match, or decoding fails.
    static std::optional<std::string> Decrypt(const std::vector<uint8_t>& encrypted, const Key& key);

    // Failures are returned, never thrown. `path` is a full path.
    static eng::Status Save(std::string_view text, const Key& key, const std::string& path);
    static eng::Result<std::string> Load(const Key& key, const std::string& path);

    // The same for a record (`std::string ToJson() const`, `static Result<Record> FromJson(text)`):
    // its compact JSON is scrambled, and a loaded text that is not a readable record is a failure.
    template <class Record>
        requires requires(const Record& r) { r.ToJson(); }
    static eng::Status Save(const Record& obj, const Key& key, const std::string& path) {
        return Save(std::string_view(obj.ToJson()), key, path);
    }
    template <class Record>
        requires requires { Record::FromJson(std::string_view()); }
    static eng::Result<Record> Load(const Key& key, const std::string& path) {
        eng::Result<std::string> text = Load(key, path);
        if (!text.ok()) return text.status();
        eng::Result<Record> record = Record::FromJson(*text);
        if (!record.ok()) return eng::Status::Fail(path + ": " + record.error());
        return record;
    }
};
