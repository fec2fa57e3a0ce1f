/*
 * Runs writes strictly one after another: SaveAsync() queues an item, Process() starts the front
 * one, and Finish() reports its result, removes it and starts the next. The front item is the one
 * in flight, so a non-empty queue means the writer is busy.
 */
#include "frame/FileWriter.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/AsyncFileQueue.h"

FileWriter::FileWriter(eng::AsyncFileQueue& files) : _files(files) {}

FileWriter::~FileWriter() {
    // Tells a Finish() still on the stack that its object is gone.
    if (_destroyed) *_destroyed = true;
}

void FileWriter::SaveAsync(std::string path, std::string_view text, Done onComplete) {
    SaveAsync(std::move(path), std::vector<uint8_t>(text.begin(), text.end()), std::move(onComplete));
}

void FileWriter::SaveAsync(std::string path, std::vector<uint8_t> bytes, Done onComplete) {
    _queue.push_back({std::move(path), std::move(bytes), std::move(onComplete)});
    // A size of one means nothing was in flight; otherwise Finish() will reach the new item.
    if (_queue.size() == 1) Process();
}

void FileWriter::Process() {
    const Item& item = _queue.front();  // stays queued until its write has finished
    _files.Write(item.path, item.bytes,
                 _answers.Bind<const eng::FileStatus&>([this](const eng::FileStatus& status) { Finish(status); }),
                 eng::AsyncFileQueue::WriteMode::Atomic);
}

void FileWriter::Finish(const eng::FileStatus& status) {
    // Moved to a local so the callable survives if it destroys this writer and its queue while
    // running.
    Done done = std::move(_queue.front().onComplete);
    bool destroyed = false;  // a callback may destroy this writer: nothing of it is touched then
    _destroyed = &destroyed;
    if (done) {
        // A throwing callback must not stall the writes queued behind it.
        try {
            done(status);
        } catch (const std::exception& e) {
            eng::Log::Exception(e, "FileWriter.Process");
        }
    }
    if (destroyed) return;
    _destroyed = nullptr;
    // Popped only after the callback: a SaveAsync() made inside it then sees a size of two and
    // just queues, leaving the start to the line below.
    _queue.pop_front();
    if (!_queue.empty()) Process();
}

void FileWriter::LoadBinaryAsync(std::string path, LoadDone onComplete, eng::AsyncFileQueue& files) {
    // Static and not bound to _answers, so the callback runs whether or not any writer still
    // exists.
    files.Read(std::move(path), [done = std::move(onComplete)](std::vector<uint8_t> bytes,
                                                                        const eng::FileStatus& status) {
        if (done) done(std::move(bytes), status);
    });
}
