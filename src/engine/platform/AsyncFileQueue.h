// eng::AsyncFileQueue: file writes and reads that run on one background thread, in the order they
// were asked for, one at a time. Their completion callbacks never run on that thread: Poll() (the
// platform system calls it once per frame, on the main thread) delivers every completion that has
// finished since the last poll, in request order. A failed job reports its FileStatus and the queue
// goes on. Destroying the queue finishes the jobs already asked for (no write is lost) but
// delivers no more callbacks, since their owners may be gone.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/FileStatus.h"

namespace eng {

class AsyncFileQueue {
public:
    enum class WriteMode {
        Replace,  // create or truncate, then write
        Atomic,   // temporary file and rename (Files::WriteAtomic)
        Append,   // create or append
    };
    using WriteDone = std::function<void(const FileStatus&)>;
    using ReadDone = std::function<void(std::vector<uint8_t> bytes, const FileStatus&)>;

    AsyncFileQueue() = default;
    ~AsyncFileQueue();
    AsyncFileQueue(const AsyncFileQueue&) = delete;
    AsyncFileQueue& operator=(const AsyncFileQueue&) = delete;

    void Write(std::string path, std::vector<uint8_t> bytes, WriteDone onComplete = {},
               WriteMode mode = WriteMode::Replace);
    void WriteText(std::string path, std::string_view text, WriteDone onComplete = {},
                   WriteMode mode = WriteMode::Replace);
    // Reads the whole file; a failure gives no bytes and the failure.
    void Read(std::string path, ReadDone onComplete);

    // Main thread: runs the callbacks of finished jobs. Returns how many were delivered. A callback
    // that throws is logged and the rest are still delivered.
    int Poll();
    // Blocks until every job asked for so far has run (their callbacks still wait for Poll).
    void WaitIdle();
    // Jobs asked for whose callbacks have not been delivered yet.
    size_t Pending() const;

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> bytes;
        WriteMode mode = WriteMode::Replace;
        bool read = false;
        WriteDone onWrite;
        ReadDone onRead;
        FileStatus status;
    };
    void Enqueue(Job job);
    void Run();
    static void Execute(Job& job);

    mutable std::mutex _mutex;
    std::condition_variable _wake;  // the worker: a job arrived or stop
    std::condition_variable _idle;  // WaitIdle: the last job finished
    std::deque<Job> _todo;
    std::deque<Job> _done;
    bool _busy = false;
    bool _stop = false;
    std::thread _worker;  // started with the first job
};

}  // namespace eng
