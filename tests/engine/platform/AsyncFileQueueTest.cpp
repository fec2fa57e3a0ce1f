/*
 * Checks a queue that does file work in the background and hands the results back on request.
 * Calls add writes and reads, WaitIdle() lets the work finish, and Poll() then runs the callbacks
 * on the calling thread. Between the two, finished work still counts as pending. The tests also
 * cover failing operations, throwing callbacks and a queue that is destroyed before it was polled.
 */
#include "engine/platform/AsyncFileQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "TempFolder.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

using testing::LogErrors;
using testing::TempFolder;

TEST(AsyncFileQueue, CompletionsArriveOnlyOnPollInOrderOnThePollingThread) {
    // Declared before the queue and so destroyed after it: the folder outlives the work that goes
    // into it. The other tests keep the same order.
    TempFolder dir;
    AsyncFileQueue queue;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto done = [&](std::string name) {
        // The name is captured by value because the parameter is gone once done() returns. The
        // vectors and the queue's test state outlive the callbacks and are captured by reference.
        return [&, name](const FileStatus& s) {
            EXPECT_TRUE(s) << s.error;
            order.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };
    queue.WriteText(dir / "a.txt", "first", done("a"));
    queue.WriteText(dir / "a.txt", "second", done("a2"));  // same file: the later write wins
    queue.WriteText(dir / "b.txt", "b", done("b"), AsyncFileQueue::WriteMode::Atomic);
    queue.WriteText(dir / "log.jsonl", "{}\n", done("c"), AsyncFileQueue::WriteMode::Append);
    queue.WriteText(dir / "log.jsonl", "{}\n", done("d"), AsyncFileQueue::WriteMode::Append);
    queue.WaitIdle();
    EXPECT_TRUE(order.empty()) << "nothing is delivered before the poll";
    // The work is done, but the five completions have not been delivered yet.
    EXPECT_EQ(queue.Pending(), 5u);

    EXPECT_EQ(queue.Poll(), 5);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a2", "b", "c", "d"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(Files::ReadText(dir / "a.txt").value(), "second");
    EXPECT_EQ(Files::ReadText(dir / "b.txt").value(), "b");
    // Two appends to the same file keep both lines, where the plain writes to a.txt replaced each
    // other.
    EXPECT_EQ(Files::ReadText(dir / "log.jsonl").value(), "{}\n{}\n");
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.Poll(), 0);
}

TEST(AsyncFileQueue, FailureIsReportedAndTheQueueGoesOn) {
    TempFolder dir;
    AsyncFileQueue queue;
    // Both start with the opposite of the expected result, so a callback that never runs fails the
    // test.
    FileStatus failed = FileStatus::Ok(), next = FileStatus::Fail("not called");
    queue.WriteText(dir / "missing/x.txt", "x", [&](const FileStatus& s) { failed = s; });
    queue.WriteText(dir / "y.txt", "y", [&](const FileStatus& s) { next = s; });
    queue.WaitIdle();
    queue.Poll();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("missing/x.txt"), std::string::npos) << failed.error;
    EXPECT_TRUE(next) << next.error;
}

TEST(AsyncFileQueue, ReadsBytes) {
    TempFolder dir;
    // The explicit length keeps the zero byte in the middle. Built from the literal alone, the
    // string would end after "a".
    ASSERT_TRUE(Files::WriteText(dir / "r.bin", std::string("a\0b", 3)));
    AsyncFileQueue queue;
    std::vector<uint8_t> got;
    FileStatus missing;
    queue.Read(dir / "r.bin", [&](std::vector<uint8_t> bytes, const FileStatus& s) {
        EXPECT_TRUE(s);
        got = std::move(bytes);
    });
    queue.Read(dir / "none.bin", [&](std::vector<uint8_t> bytes, const FileStatus& s) {
        EXPECT_TRUE(bytes.empty());
        missing = s;
    });
    queue.WaitIdle();
    queue.Poll();
    EXPECT_EQ(got, (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_FALSE(missing);
}

TEST(AsyncFileQueue, ThrowingCallbackIsLoggedAndOthersStillRun) {
    TempFolder dir;
    AsyncFileQueue queue;
    bool second = false;
    queue.WriteText(dir / "a", "a", [](const FileStatus&) { throw std::runtime_error("callback broke"); });
    queue.WriteText(dir / "b", "b", [&](const FileStatus&) { second = true; });
    queue.WaitIdle();
    // Starts listening just before the poll, since the callback throws there and not while the
    // file is written.
    LogErrors errors;
    // The callback that threw counts as delivered too.
    EXPECT_EQ(queue.Poll(), 2);
    EXPECT_TRUE(second);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("callback broke"), std::string::npos);
}

TEST(AsyncFileQueue, DestroyingFinishesQueuedWrites) {
    TempFolder dir;
    bool called = false;
    {
        // The inner scope destroys the queue without a wait or a poll. The flag lives outside it,
        // so a late callback would still be seen.
        AsyncFileQueue queue;
        for (int i = 0; i < 50; ++i)
            queue.WriteText(dir / ("f" + std::to_string(i)), std::string(4096, 'x'), [&](const FileStatus&) { called = true; });
    }
    EXPECT_EQ(Files::ListFiles(dir.path()).size(), 50u);
    EXPECT_EQ(Files::ReadText(dir / "f49").value().size(), 4096u);
    EXPECT_FALSE(called) << "callbacks of a destroyed queue are dropped";
}

}  // namespace
}  // namespace eng
