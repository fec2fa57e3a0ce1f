// The save folder's companion utilities: the keyed scrambling with its integrity check, and the
// key:value list parser.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/platform/TempFolder.h"
#include "frame/StringValues.h"
#include "frame/WeakEncrypter.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

const std::string kText = "{\"level\":12,\"name\":\"\xE3\x81\x93\xE3\x82\x93\"}";

TEST(WeakEncrypterTest, ScramblesWithAHeaderAndRoundTripsThroughAFile) {
    eng::testing::TempFolder folder;
    const std::string path = folder / "secret.bin";
    ASSERT_EQ(WeakEncrypter::Save(kText, std::string("key!"), path), "");
    std::vector<uint8_t> stored = ReadBytes(path);
    ASSERT_EQ(stored.size(), kText.size() + 4);
    EXPECT_NE(std::string(stored.begin() + 4, stored.end()), kText);

    std::string out;
    EXPECT_EQ(WeakEncrypter::Load(std::string("key!"), path, out), "");
    EXPECT_EQ(out, kText);
    EXPECT_EQ(WeakEncrypter::Decrypt(WeakEncrypter::Encrypt("", std::string("k")), std::string("k")), "");
}

TEST(WeakEncrypterTest, AnyChangedByteOrAnotherKeyIsAHashMismatch) {
    eng::testing::TempFolder folder;
    const std::string path = folder / "secret.bin";
    ASSERT_EQ(WeakEncrypter::Save(kText, std::string("key!"), path), "");
    const std::vector<uint8_t> stored = ReadBytes(path);

    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> changed = stored;
        changed[i] ^= 0x01;
        WriteBytes(path, changed);
        std::string out = "untouched";
        EXPECT_EQ(WeakEncrypter::Load(std::string("key!"), path, out), "hash value not match.");
        EXPECT_EQ(out, "untouched");
    }

    WriteBytes(path, stored);
    for (const char* other : {"key?", "KEY!", "k", "another key"}) {
        SCOPED_TRACE(other);
        std::string out;
        EXPECT_EQ(WeakEncrypter::Load(std::string(other), path, out), "hash value not match.");
    }
}

TEST(WeakEncrypterTest, TheUnkeyedFormIsThePlainText) {
    std::vector<uint8_t> plain = WeakEncrypter::Encrypt(kText, std::nullopt);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), kText);
    EXPECT_EQ(WeakEncrypter::Decrypt(plain, std::nullopt), kText);
    // Fewer than four bytes is never a record, with or without a key.
    EXPECT_EQ(WeakEncrypter::Decrypt({'a', 'b', 'c'}, std::nullopt), std::nullopt);
    EXPECT_EQ(WeakEncrypter::Decrypt({1, 2, 3}, std::string("k")), std::nullopt);
}

TEST(WeakEncrypterTest, FailuresAreReturnedNotThrown) {
    eng::testing::TempFolder folder;
    std::string out;
    EXPECT_NE(WeakEncrypter::Load(std::string("k"), folder / "missing.bin", out), "");
    EXPECT_NE(WeakEncrypter::Save("text", std::string(""), folder / "empty-key.bin"), "");
    EXPECT_NE(WeakEncrypter::Save("text", std::string("k"), folder / "no/such/folder/x.bin"), "");
    WriteBytes(folder / "x.bin", {0, 0, 0, 0, 'a'});
    EXPECT_EQ(WeakEncrypter::Decrypt(ReadBytes(folder / "x.bin"), std::string("")), std::nullopt);
}

TEST(StringValuesTest, TheFirstOccurrenceOfAKeyWinsAndMalformedPiecesAreSkipped) {
    StringValues v("a:1,b:2,a:3", 0, ',');
    EXPECT_EQ(v.values, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(v.GetInt("b", -1), 2);
    EXPECT_EQ(v.GetInt("c", -1), -1);
    EXPECT_EQ(v.GetString("c", "none"), "none");

    StringValues odd("head:0|x|y:1:2|f:2.5|n:abc|k:", 1, '|');
    EXPECT_EQ(odd.values, (std::map<std::string, std::string>{{"f", "2.5"}, {"n", "abc"}, {"k", ""}}));
    EXPECT_FLOAT_EQ(odd.GetFloat("f", 0), 2.5f);
    EXPECT_EQ(odd.GetInt("f", 7), 7);  // not an integer
    EXPECT_EQ(odd.GetInt("n", 7), 7);
    EXPECT_EQ(odd.GetInt("k", 7), 7);
    EXPECT_FLOAT_EQ(odd.GetFloat("n", 1.5f), 1.5f);
}

}  // namespace
