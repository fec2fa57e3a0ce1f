/*
 * Loads audio clips by resource path and mixes the loopback output. LoadAsync puts a job on a
 * queue, one worker thread finds and decodes the file, and PollLoads on the main thread turns the
 * result into a clip and marks the request done. The queues and flags shared by the two threads
 * are guarded by _mutex, while clips, requests and the Resources system are touched outside the
 * worker. When the engine has Resources, decoded PCM reaches its clip loader through the staging
 * map, so background and direct loads share one cache. EndOfFrame converts elapsed time into
 * sample frames to mix.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

// A job has one owner at a time: LoadAsync fills the inputs, the worker writes the results, then
// Finish reads them. That hand-over is why its fields need no lock of their own.
struct Audio::Job {
    std::shared_ptr<AudioLoadRequest> request;
    std::string path;     // resource path as asked
    std::string base;     // absolute file for the path, extension as given
    std::string root;     // the content root the file must lie in
    Status refusal;  // failed when the path itself is not acceptable
    // Results, written by the loader thread.
    std::string file;     // the audio file found (absolute)
    std::string relFile;  // the same, relative to the content root
    DecodedAudio pcm;
    bool decoded = false;
    std::string error;
    std::string otherType;  // a non-audio resource found at the path
};

// Decoded PCM handed to the Resources loader on the main thread, keyed by absolute file.
struct Audio::Staging {
    std::map<std::string, DecodedAudio> pcm;
    // Weak, and left empty when no device opened, so the loader lambda can pass it on without
    // keeping the context alive.
    std::weak_ptr<AudioContextLife> life;
};

namespace {
// "Sounds/DragStart.wav" gives "DragStart"; a path without a slash is returned whole, minus its
// extension.
std::string NameOf(std::string_view path) {
    std::string p = ContentPath::WithoutExtension(path);
    auto slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool IsAudioExtension(const std::string& ext) {
    std::string e = ext;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* a : Audio::kExtensions)
        if (e == a) return true;
    return false;
}

// What the engine calls a non-audio file found where a clip was asked for.
std::string TypeNameOfExtension(std::string ext) {
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return "Texture2D";
    if (ext == ".json") return "Prefab";
    if (ext == ".ttf" || ext == ".otf") return "Font";
    // Every other extension, including an empty one, is reported as text.
    return "TextAsset";
}

bool IsFile(const std::string& f) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as "not a file" instead of
    // throwing.
    return fs::is_regular_file(f, ec);
}

// Finds the audio file for the job's path, or another kind of file of the same name.
void Resolve(std::string_view path, const std::string& base, std::string& file, std::string& relFile,
             std::string& otherType) {
    std::string ext = ContentPath::Extension(path);
    // An explicit audio extension is binding: if "Sounds/Hit.ogg" is absent, Hit.wav is not tried
    // and all outputs stay empty.
    if (!ext.empty() && IsAudioExtension(ext)) {
        if (IsFile(base)) file = base, relFile = std::string(path);
        return;
    }
    // The order of kExtensions decides between files of the same name: with Hit.wav and Hit.ogg
    // both present, "Sounds/Hit" finds Hit.wav.
    for (const char* a : Audio::kExtensions)
        if (IsFile(base + a)) {
            file = base + a;
            relFile = std::string(path) + a;
            return;
        }
    // Reached by paths such as "UI/icon.png": icon.png.wav and its siblings were tried first, then
    // the file itself is found and reported as "Texture2D".
    if (!ext.empty() && IsFile(base)) {
        otherType = TypeNameOfExtension(ext);
        return;
    }
    // Last resort, used only to give a better error: "UI/Logo" with a Logo.png beside it reports
    // "Texture2D". Directory order is unspecified, so with several matches any one may be named. A
    // missing folder sets ec and ends the loop without throwing.
    std::error_code ec;
    fs::path b(base);
    for (auto it = fs::directory_iterator(b.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().stem() == b.filename()) {
            otherType = TypeNameOfExtension(it->path().extension().string());
            return;
        }
}
}  // namespace

Audio::Audio(Engine& engine, AudioOptions options)
    : _engine(engine), _options(std::move(options)), _staging(std::make_shared<Staging>()) {
    if (_options.contentRoot.empty()) _options.contentRoot = SH_SOURCE_CONTENT_DIR;
    _device = AudioDevice::Open(_options.output, _options.frequency);
    if (!_device)
        Log::Warning("[Audio] OpenAL could not be started; the game runs without sound");
    else if (_device->isSilent())
        Log::Warning("[Audio] no sound device; the game runs silently");
    if (_device) _staging->life = _device->life();
    // Started last, once the members the worker uses are in place.
    _thread = std::thread([this] { Worker(); });
}

Audio::~Audio() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        // Loads still queued are dropped and their requests never turn done. A decode already
        // running is completed before join returns.
        _queue.clear();
    }
    _wake.notify_all();
    _thread.join();
    _finished.clear();
}

std::string Audio::ContentRoot() const {
    if (auto* res = _engine.GetSystem<Resources>()) return res->root();
    return _options.contentRoot.empty() ? std::string(".") : _options.contentRoot;
}

std::string Audio::BaseFileOf(std::string_view path) const {
    if (auto* res = _engine.GetSystem<Resources>()) return res->FileOf(path);
    return (fs::path(_options.contentRoot) / fs::path(std::string(path))).string();
}

std::shared_ptr<AudioLoadRequest> Audio::LoadAsync(std::string_view path) {
    auto job = std::make_shared<Job>();
    job->request = std::make_shared<AudioLoadRequest>(std::string(path));
    job->path = std::string(path);
    // Checked here so that an unacceptable path never reaches the file system.
    job->refusal = ContentPath::Check(path);
    std::lock_guard lock(_mutex);
    if (!job->refusal) {
        _finished.push_back(job);  // nothing to read; answered at the next poll like any other
    } else {
        // Both paths are worked out on the calling thread because they query the engine's
        // Resources system, which the worker does not touch.
        job->base = BaseFileOf(path);
        job->root = ContentRoot();
        _queue.push_back(job);
        _wake.notify_one();
    }
    return job->request;
}

void Audio::Worker() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // The predicate covers spurious wake-ups and jobs queued before the wait began.
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        if (_stop) return;
        auto job = std::move(_queue.front());
        _queue.pop_front();
        // Set before unlocking: the job is now in neither list, and without this flag WaitForLoads
        // would take an empty queue for an idle loader.
        _busy = true;
        lock.unlock();
        Resolve(job->path, job->base, job->file, job->relFile, job->otherType);
        // An acceptable path can still lead out of the content root through a link, so the file
        // found is checked before it is opened. Clearing the name skips the decode and leaves the
        // error for Finish.
        if (!job->file.empty() && !ContentPath::IsInsideRoot(job->file, job->root)) {
            job->error = job->file + " is a link to a file outside the content folder " + job->root + "; it is not read";
            job->file.clear();
        }
        if (!job->file.empty()) {
            Result<DecodedAudio> pcm = DecodeAudioFile(job->file);
            job->decoded = pcm.ok();
            if (pcm) job->pcm = std::move(pcm).value();
            else job->error = pcm.error();
        }
        lock.lock();
        _busy = false;
        // Pushing under the lock publishes the unlocked writes to the job to the thread that
        // polls.
        _finished.push_back(std::move(job));
        if (_queue.empty()) _idle.notify_all();
    }
}

size_t Audio::pendingLoads() const {
    std::lock_guard lock(_mutex);
    // Each unfinished job is counted once: two queued, one decoding and one awaiting the poll give
    // 4.
    return _queue.size() + (_busy ? 1 : 0) + _finished.size();
}

void Audio::WaitForLoads() {
    {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    // Called after the lock is released, since PollLoads takes the same non-recursive mutex.
    PollLoads();
}

void Audio::PollLoads() {
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard lock(_mutex);
        if (_finished.empty()) return;
        // Taking the whole list lets Finish upload clips without holding up the worker.
        done.swap(_finished);
    }
    for (auto& job : done) Finish(*job);
}

void Audio::EnsureResourceLoader() {
    auto* res = _engine.GetSystem<Resources>();
    // Registers at most once, and leaves an AudioClip loader that is already there in place.
    if (!res || res->HasLoader<AudioClip>()) return;
    std::vector<std::string> exts(std::begin(kExtensions), std::end(kExtensions));
    // The lambda is held by Resources and may outlive this object; once the staging is gone it
    // returns nullptr.
    std::weak_ptr<Staging> staging = _staging;
    res->RegisterLoader<AudioClip>(exts, [staging](const ResourceFile& f) -> std::shared_ptr<AudioClip> {
        auto s = staging.lock();
        if (!s) return nullptr;
        DecodedAudio pcm;
        // A hit means Finish staged PCM for this file. A miss is a direct load, which decodes on
        // the calling thread.
        auto it = s->pcm.find(f.file);
        if (it != s->pcm.end()) {
            pcm = std::move(it->second);
            s->pcm.erase(it);
        } else {
            Result<DecodedAudio> decoded = DecodeAudioFile(f.file);
            if (!decoded) {
                Log::Warning("[Audio.Load] " + decoded.error());
                return nullptr;
            }
            pcm = std::move(decoded).value();
        }
        auto clip = AudioClip::Create(NameOf(f.path), pcm, s->life);
        if (!clip) Log::Warning("[Audio.Load] no audio output to hold " + f.file);
        return clip;
    });
}

// Turns a job into the request's final state. Branch order matters: refusal first, then decoded
// PCM, a read or decode error, a file of another type, and last nothing found.
void Audio::Finish(Job& job) {
    AudioLoadRequest& r = *job.request;
    r._done = true;
    if (!job.refusal) {
        r._error = job.refusal.error;
    } else if (job.decoded) {
        if (auto* res = _engine.GetSystem<Resources>()) {
            EnsureResourceLoader();
            // The key must equal the file name Resources passes to the loader; otherwise the
            // loader decodes the file a second time.
            _staging->pcm[job.file] = std::move(job.pcm);
            r._asset = res->Load<AudioClip>(job.relFile);
            _staging->pcm.erase(job.file);  // unused when the clip was already cached
        } else {
            r._asset = AudioClip::Create(NameOf(job.path), job.pcm, life());
        }
        // Decoding can succeed and still yield no clip, for example when there is no audio context
        // to hold the buffer.
        if (!r._asset) r._error = "cannot load audio clip " + job.file;
    } else if (!job.error.empty()) {
        r._error = job.error;
        Log::Warning("[Audio.LoadAsync] " + job.error);
    } else if (!job.otherType.empty()) {
        r._assetTypeName = job.otherType;
        r._error = "\"" + job.path + "\" is a " + job.otherType + ", not an audio clip";
    } else {
        r._error = "no audio file for \"" + job.path + "\" under the content root";
    }
    if (r._asset) r._assetTypeName = "AudioClip";
}

std::shared_ptr<AudioClip> Audio::Load(std::string_view path) {
    if (auto* res = _engine.GetSystem<Resources>()) {
        EnsureResourceLoader();
        return res->Load<AudioClip>(path);
    }
    if (Status refusal = ContentPath::Check(path); !refusal) {
        Log::Warning("[Audio.Load] " + refusal.error);
        return nullptr;
    }
    std::string file, rel, other;
    // Without Resources nothing is cached, so each call decodes again and returns a separate clip.
    Resolve(path, BaseFileOf(path), file, rel, other);
    if (file.empty()) return nullptr;
    if (!ContentPath::IsInsideRoot(file, ContentRoot())) {
        Log::Warning("[Audio.Load] " + file + " is a link to a file outside the content folder " + ContentRoot() + "; it is not read");
        return nullptr;
    }
    Result<DecodedAudio> pcm = DecodeAudioFile(file);
    if (!pcm) {
        Log::Warning("[Audio.Load] " + pcm.error());
        return nullptr;
    }
    return AudioClip::Create(NameOf(path), *pcm, life());
}

void Audio::SetCapture(bool capture) {
    _capturing = capture;
    if (!capture) _capture.clear();
}

std::vector<float> Audio::TakeCapture() {
    std::vector<float> out;
    // Swapping empties the capture but leaves capturing on, so successive calls return consecutive
    // stretches of sound.
    out.swap(_capture);
    return out;
}

void Audio::Render(int frames) {
    if (!isLoopback() || frames <= 0) return;
    _device->MakeCurrent();
    // Two floats per stereo frame: 441 frames need 882.
    _scratch.resize(static_cast<size_t>(frames) * 2);
    _device->Render(_scratch.data(), frames);
    if (_capturing) _capture.insert(_capture.end(), _scratch.begin(), _scratch.end());
}

void Audio::EndOfFrame() {
    if (!isLoopback()) return;
    // A long stall is not worth mixing in full when nobody hears it; sounds just end early.
    double seconds = std::min(2.0, static_cast<double>(_engine.time.unscaledDeltaTime()));
    // At 44100 Hz a frame of 1/128 s owes 344.53125 frames: 344 are mixed and 0.53125 carries
    // over, so the next one mixes 345. Time beyond the two-second cap is dropped, not owed.
    _renderDebt += seconds * frequency();
    int frames = static_cast<int>(_renderDebt);
    _renderDebt -= frames;
    Render(frames);
}

}  // namespace eng
