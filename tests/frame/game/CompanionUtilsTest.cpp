// The save folder's companion utilities: the keyed scrambling with its integrity check (for text and
// for records), the queue of background file writes, and the key:value list parser.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/platform/AsyncFileQueue.h"
#include "engine/platform/TempFolder.h"
#include "frame/FileWriter.h"
#include "frame/UserData.h"
#include "frame/StringValues.h"
#include "frame/WeakEncrypter.h"

namespace {

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, so the file is flushed and closed when the statement ends and a Load
// on the next line sees all of it.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Quotes and two three-byte UTF-8 characters, so the round trip also covers bytes above 0x7F.
const std::string kText = "{\"level\":12,\"name\":\"\xE3\x81\x93\xE3\x82\x93\"}";

TEST(WeakEncrypterTest, ScramblesWithAHeaderAndRoundTripsThroughAFile) {
    eng::testing::TempFolder folder;
    const std::string path = folder / "secret.bin";
    ASSERT_TRUE(WeakEncrypter::Save(kText, std::string("key!"), path).ok());
    std::vector<uint8_t> stored = ReadBytes(path);
    // A keyed record is a four-byte header followed by as many bytes as the text has.
    ASSERT_EQ(stored.size(), kText.size() + 4);
    // Compared from the fifth byte on; with the header included the two would differ even if the
    // text were stored unscrambled.
    EXPECT_NE(std::string(stored.begin() + 4, stored.end()), kText);

    eng::Result<std::string> out = WeakEncrypter::Load(std::string("key!"), path);
    ASSERT_TRUE(out.ok()) << out.error();
    EXPECT_EQ(*out, kText);
    EXPECT_EQ(WeakEncrypter::Decrypt(WeakEncrypter::Encrypt("", std::string("k")), std::string("k")), "");
}

TEST(WeakEncrypterTest, AnyChangedByteOrAnotherKeyIsAHashMismatch) {
    eng::testing::TempFolder folder;
    const std::string path = folder / "secret.bin";
    ASSERT_TRUE(WeakEncrypter::Save(kText, std::string("key!"), path).ok());
    const std::vector<uint8_t> stored = ReadBytes(path);

    // The first four passes change the header and the others the scrambled text; both must end in
    // the same error. Each pass starts from a fresh copy, so exactly one bit differs from the
    // valid record.
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> changed = stored;
        changed[i] ^= 0x01;
        WriteBytes(path, changed);
        EXPECT_EQ(WeakEncrypter::Load(std::string("key!"), path).error(), "hash value not match.");
    }

    // The last pass left a changed file. The valid record goes back first, so that the mismatches
    // below can only come from the key.
    WriteBytes(path, stored);
    // One key of the same length, one differing in case only, one shorter and one longer.
    for (const char* other : {"key?", "KEY!", "k", "another key"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(WeakEncrypter::Load(std::string(other), path).error(), "hash value not match.");
    }
}

TEST(WeakEncrypterTest, TheUnkeyedFormIsThePlainText) {
    // No key at all means neither header nor scrambling: the bytes are the text itself.
    std::vector<uint8_t> plain = WeakEncrypter::Encrypt(kText, std::nullopt);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), kText);
    EXPECT_EQ(WeakEncrypter::Decrypt(plain, std::nullopt), kText);
    // Fewer than four bytes is never a record, with or without a key.
    EXPECT_EQ(WeakEncrypter::Decrypt({'a', 'b', 'c'}, std::nullopt), std::nullopt);
    // One byte short of the four-byte header, so there is nothing to check a hash against.
    EXPECT_EQ(WeakEncrypter::Decrypt({1, 2, 3}, std::string("k")), std::nullopt);
}

TEST(WeakEncrypterTest, FailuresAreReturnedNotThrown) {
    eng::testing::TempFolder folder;
    EXPECT_NE(WeakEncrypter::Load(std::string("k"), folder / "missing.bin").error(), "");
    EXPECT_NE(WeakEncrypter::Save("text", std::string(""), folder / "empty-key.bin").error, "");
    // Save does not create missing folders here, unlike SaveDataUtil::Save; the failure comes back
    // in the status.
    EXPECT_NE(WeakEncrypter::Save("text", std::string("k"), folder / "no/such/folder/x.bin").error, "");
    // Five bytes pass the four-byte minimum, so the refusal below is not about the length.
    WriteBytes(folder / "x.bin", {0, 0, 0, 0, 'a'});
    EXPECT_EQ(WeakEncrypter::Decrypt(ReadBytes(folder / "x.bin"), std::string("")), std::nullopt);
}

TEST(WeakEncrypterTest, ARecordRoundTripsAndAScrambledNonRecordIsAFailure) {
    eng::testing::TempFolder folder;
    const std::string path = folder / "user.bin";
    UserData user;
    user.level = 77;
    user.skybox = "Sky_\"q\"";
    ASSERT_TRUE(WeakEncrypter::Save(user, std::string("key"), path).ok());
    eng::Result<std::string> text = WeakEncrypter::Load(std::string("key"), path);
    ASSERT_TRUE(text.ok()) << text.error();
    // Saving a record stores its ToJson text, which is why the plain text Load can read the same
    // file.
    EXPECT_EQ(*text, user.ToJson());

    eng::Result<UserData> back = WeakEncrypter::Load<UserData>(std::string("key"), path);
    ASSERT_TRUE(back.ok()) << back.error();
    // Comparing the JSON covers the stored fields at once; fields that ToJson leaves out are not
    // compared.
    EXPECT_EQ(back->ToJson(), user.ToJson());

    // A wrong key and a text that is not a record are both failures.
    EXPECT_EQ(WeakEncrypter::Load<UserData>(std::string("yek"), path).error(), "hash value not match.");
    // This text is stored with the right key and is valid JSON, but an array. It therefore passes
    // the hash check and fails one step later, with an error that starts with the path.
    ASSERT_TRUE(WeakEncrypter::Save("[1,2]", std::string("key"), path).ok());
    EXPECT_EQ(WeakEncrypter::Load<UserData>(std::string("key"), path).error(), path + ": not a JSON object");
}

// Writes run one at a time in the order asked for; each callback arrives on a later poll with its
// own outcome, and a failure does not stop the writes behind it.
TEST(FileWriterTest, WritesInOrderOneAtATimeAndAFailureDoesNotStopTheQueue) {
    eng::testing::TempFolder folder;
    // Declared before the writer that refers to it, so the writer is destroyed first.
    eng::AsyncFileQueue files;
    FileWriter writer(files);
    std::vector<std::string> calls;
    // Makes a callback that records its name and outcome. The name is captured by value because
    // the parameter is gone when the callback runs; calls is captured by reference and has to
    // outlive the polling.
    auto note = [&](std::string name) {
        return [&calls, name](const eng::FileStatus& s) { calls.push_back(name + (s ? ":ok" : ":failed")); };
    };
    writer.SaveAsync(folder / "a.txt", std::string_view("first"), note("a1"));
    writer.SaveAsync(folder / "no/such/folder/x.txt", std::string_view("lost"), note("x"));
    // Writes the same file as the first request, so the content left at the end shows the order:
    // \"second\" must win over \"first\".
    writer.SaveAsync(folder / "a.txt", std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}, note("a2"));
    writer.SaveAsync(folder / "b.txt", std::string_view("b"));  // no callback
    // All four requests count right after the calls, the one without a callback included.
    EXPECT_EQ(writer.queued(), 4u);
    EXPECT_TRUE(calls.empty()) << "callbacks never run inside SaveAsync";

    // Writes run one at a time, so one wait and poll need not empty the queue. The limit of 200
    // rounds ends the loop if the count stops falling, and the checks below then fail.
    for (int i = 0; i < 200 && writer.queued() > 0; ++i) {
        files.WaitIdle();
        files.Poll();
    }
    // Three entries for four writes, as b.txt was queued without a callback. The failed write
    // stands between two good ones.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:ok", "x:failed", "a2:ok"}));
    EXPECT_EQ(ReadBytes(folder / "a.txt"), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_EQ(ReadBytes(folder / "b.txt"), (std::vector<uint8_t>{'b'}));

    std::vector<uint8_t> loaded;
    bool done = false;
    // Loading is static and takes the queue directly, with no writer involved. The callbacks
    // capture locals by reference, so they must be delivered by the Poll below, before the test
    // returns.
    FileWriter::LoadBinaryAsync(folder / "a.txt", [&](std::vector<uint8_t> bytes, const eng::FileStatus& s) {
        EXPECT_TRUE(s);
        loaded = std::move(bytes);
        // Shows that the callback ran at all; its own checks would prove nothing if it were never
        // called.
        done = true;
    }, files);
    eng::FileStatus missing;
    FileWriter::LoadBinaryAsync(folder / "none.txt", [&](std::vector<uint8_t> bytes, const eng::FileStatus& s) {
        EXPECT_TRUE(bytes.empty());
        missing = s;
    }, files);
    files.WaitIdle();
    files.Poll();
    EXPECT_TRUE(done);
    EXPECT_EQ(loaded.size(), 6u);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("none.txt"), std::string::npos);
}

TEST(FileWriterTest, ACallbackThatThrowsOrQueuesMoreKeepsTheQueueGoingAndADestroyedWriterGetsNoCallbacks) {
    eng::testing::TempFolder folder;
    eng::AsyncFileQueue files;
    std::vector<std::string> calls;
    {
        // The inner block destroys the writer while the file queue lives on, which the last part
        // of the test needs.
        FileWriter writer(files);
        writer.SaveAsync(folder / "a.txt", std::string_view("a"), [&](const eng::FileStatus&) {
            calls.push_back("a");
            // Queued from inside a callback, when b.txt is already waiting, so c.txt goes behind
            // it and the calls come out as a, b, c.
            writer.SaveAsync(folder / "c.txt", std::string_view("c"), [&](const eng::FileStatus&) { calls.push_back("c"); });
            // Thrown after the new request is queued, so one callback tests both cases. The
            // exception must not leave Poll; it appears as a logged error instead.
            throw std::runtime_error("callback failed");
        });
        writer.SaveAsync(folder / "b.txt", std::string_view("b"), [&](const eng::FileStatus&) { calls.push_back("b"); });
        // Set up before the first Poll, since that is where the callback throws.
        eng::testing::LogErrors errors;
        for (int i = 0; i < 200 && writer.queued() > 0; ++i) {
            files.WaitIdle();
            files.Poll();
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_FALSE(errors.lines.empty());

        // The writer is destroyed before anything polls for this write, so the callback is dropped
        // while the bytes still reach the disk.
        writer.SaveAsync(folder / "d.txt", std::string_view("d"), [&](const eng::FileStatus&) { calls.push_back("d"); });
    }
    files.WaitIdle();
    files.Poll();
    EXPECT_EQ(calls.size(), 3u) << "the writer is gone";
    EXPECT_EQ(ReadBytes(folder / "d.txt"), (std::vector<uint8_t>{'d'})) << "its write still happened";
}

TEST(StringValuesTest, TheFirstOccurrenceOfAKeyWinsAndMalformedPiecesAreSkipped) {
    // The number is the count of leading pieces to skip, here none. The second \"a\" is ignored,
    // so the value stays 1 and does not become 3.
    StringValues v("a:1,b:2,a:3", 0, ',');
    EXPECT_EQ(v.values, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(v.GetInt("b", -1), 2);
    EXPECT_EQ(v.GetInt("c", -1), -1);
    EXPECT_EQ(v.GetString("c", "none"), "none");

    // With 1 the piece head:0 is skipped. Of the others, x has no colon and y:1:2 has two, so both
    // are dropped, while k: is kept with an empty value.
    StringValues odd("head:0|x|y:1:2|f:2.5|n:abc|k:", 1, '|');
    EXPECT_EQ(odd.values, (std::map<std::string, std::string>{{"f", "2.5"}, {"n", "abc"}, {"k", ""}}));
    EXPECT_FLOAT_EQ(odd.GetFloat("f", 0), 2.5f);
    // The default comes back for 2.5, which is not cut down to 2, and likewise for a word or an
    // empty value.
    EXPECT_EQ(odd.GetInt("f", 7), 7);  // not an integer
    EXPECT_EQ(odd.GetInt("n", 7), 7);
    EXPECT_EQ(odd.GetInt("k", 7), 7);
    EXPECT_FLOAT_EQ(odd.GetFloat("n", 1.5f), 1.5f);
}

}  // namespace
