// A queue of background file writes: each SaveAsync is written after the ones asked for before it,
// one at a time, and its callback comes back on the main thread in a later frame (when the
// platform's file queue is polled) with the failure, or an empty status. A failed write does not
// stop the queue. Each file is replaced atomically, so a crash mid-write leaves the old content.
// Destroying the writer drops the callbacks still due; the writes already started still finish.
#pragma once
#include "engine/core/AnswerGuard.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileStatus.h"

namespace eng {
class AsyncFileQueue;
}

class FileWriter {
public:
    using Done = std::function<void(const eng::FileStatus&)>;
    using LoadDone = std::function<void(std::vector<uint8_t> bytes, const eng::FileStatus&)>;

    // `files` (normally the platform's queue) runs the writes; it outlives the writer.
    explicit FileWriter(eng::AsyncFileQueue& files);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void SaveAsync(std::string path, std::string_view text, Done onComplete = {});
    void SaveAsync(std::string path, std::vector<uint8_t> bytes, Done onComplete = {});
    // Reads the whole file in the background; a failure gives no bytes and the failure.
    static void LoadBinaryAsync(std::string path, LoadDone onComplete, eng::AsyncFileQueue& files);

    // Writes asked for whose callbacks have not run yet (the first of them is in flight).
    size_t queued() const { return _queue.size(); }

private:
    struct Item {
        std::string path;
        std::vector<uint8_t> bytes;
        Done onComplete;
    };
    void Process();
    void Finish(const eng::FileStatus& status);

    eng::AsyncFileQueue& _files;
    std::deque<Item> _queue;
    eng::AnswerGuard _answers;       // a write that finishes after the writer is gone reaches nobody
    bool* _destroyed = nullptr;      // set while a completion callback runs, to see it destroy us
};
