/*
 * Callers and one worker thread pass jobs through two deques guarded by a single mutex. Requests
 * become a Job appended to _todo; the worker takes the front one, runs it unlocked and appends it
 * with its status to _done. Poll then empties _done and runs the callbacks on its caller's thread.
 */
#include "engine/platform/AsyncFileQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace eng {

AsyncFileQueue::~AsyncFileQueue() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // No thread exists if nothing was ever queued; a running one must be joined, since destroying
    // a joinable std::thread terminates the program.
    if (_worker.joinable()) _worker.join();
}

void AsyncFileQueue::Write(std::string path, std::vector<uint8_t> bytes, WriteDone onComplete, WriteMode mode) {
    Job job;
    job.path = std::move(path);
    job.bytes = std::move(bytes);
    job.mode = mode;
    job.onWrite = std::move(onComplete);
    Enqueue(std::move(job));
}

void AsyncFileQueue::WriteText(std::string path, std::string_view text, WriteDone onComplete, WriteMode mode) {
    Write(std::move(path), std::vector<uint8_t>(text.begin(), text.end()), std::move(onComplete), mode);
}

void AsyncFileQueue::Read(std::string path, ReadDone onComplete) {
    Job job;
    job.path = std::move(path);
    job.read = true;
    job.onRead = std::move(onComplete);
    Enqueue(std::move(job));
}

void AsyncFileQueue::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _todo.push_back(std::move(job));
        // Checked under the lock, so two first callers cannot both start a worker.
        if (!_worker.joinable()) _worker = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void AsyncFileQueue::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Work left when asked to stop is still done: a queued save must reach the disk.
        _wake.wait(lock, [&] { return _stop || !_todo.empty(); });
        // The wait ended with nothing queued, so _stop must be set.
        if (_todo.empty()) return;
        Job job = std::move(_todo.front());
        _todo.pop_front();
        // Set under the same lock as the pop, so a lone job keeps Pending() at 1 as it moves from
        // _todo through _busy to _done.
        _busy = true;
        lock.unlock();
        Execute(job);
        lock.lock();
        _busy = false;
        _done.push_back(std::move(job));
        if (_todo.empty()) _idle.notify_all();
    }
}

void AsyncFileQueue::Execute(Job& job) {
    if (job.read) {
        auto bytes = Files::ReadBytes(job.path);
        job.status = bytes.status();
        if (bytes) job.bytes = std::move(bytes).value();
        return;
    }
    switch (job.mode) {
        case WriteMode::Replace: job.status = Files::WriteBytes(job.path, job.bytes); break;
        case WriteMode::Atomic: job.status = Files::WriteAtomic(job.path, job.bytes); break;
        case WriteMode::Append: job.status = Files::AppendBytes(job.path, job.bytes); break;
    }
    // The finished job may sit in _done until the next Poll, and clear() alone would keep the
    // buffer's capacity.
    job.bytes.clear();
    job.bytes.shrink_to_fit();
}

int AsyncFileQueue::Poll() {
    {
        // Most frames nothing finished: a std::deque allocates even when empty, so make none.
        std::lock_guard lock(_mutex);
        if (_done.empty()) return 0;
    }
    std::deque<Job> finished;
    {
        std::lock_guard lock(_mutex);
        // Swapping lets callbacks run without the mutex, so they can queue more work without
        // deadlocking.
        finished.swap(_done);
    }
    int delivered = 0;
    for (auto& job : finished) {
        // Counted before the call, so jobs without a callback or with a throwing one count too.
        ++delivered;
        try {
            if (job.read) {
                if (job.onRead) job.onRead(std::move(job.bytes), job.status);
            } else if (job.onWrite) {
                job.onWrite(job.status);
            }
        } catch (const std::exception& e) {
            Log::Exception(e, "[AsyncFileQueue.Poll] completion of " + job.path);
        }
    }
    return delivered;
}

void AsyncFileQueue::WaitIdle() {
    std::unique_lock lock(_mutex);
    // An empty _todo is not enough: the last job leaves it before it runs.
    _idle.wait(lock, [&] { return _todo.empty() && !_busy; });
}

size_t AsyncFileQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _todo.size() + _done.size() + (_busy ? 1 : 0);
}

}  // namespace eng
