// Helpers for audio tests: a throw-away content folder with generated WAV files, an engine whose
// audio is mixed on the loopback device in step with its frames, and level measurements of what
// was mixed.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace audiotest {

constexpr int kRate = 44100;

// 16-bit mono PCM WAV.
inline void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate = kRate) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(samples[i] * 32767.0f));
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
}

// A steady sine, so its level is the same wherever it is measured.
inline std::vector<float> Sine(float seconds, float freq = 441.0f, float amplitude = 0.5f, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * freq * static_cast<double>(i) / rate));
    return s;
}

// RMS of the left channel of interleaved stereo `mix`, frames [from, to).
inline double Rms(const std::vector<float>& mix, size_t from, size_t to) {
    to = std::min(to, mix.size() / 2);
    if (to <= from) return 0.0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(mix[i * 2]) * mix[i * 2];
    return std::sqrt(sum / static_cast<double>(to - from));
}

inline double Db(double ratio) { return 20.0 * std::log10(ratio); }

// Frames (stereo pairs) from the first to the last whose left sample is not silent.
inline size_t AudibleFrames(const std::vector<float>& mix, float threshold = 1e-4f) {
    size_t first = 0, last = 0;
    bool any = false;
    for (size_t i = 0; i < mix.size() / 2; ++i)
        if (std::abs(mix[i * 2]) > threshold) {
            if (!any) first = i;
            any = true;
            last = i;
        }
    return any ? last - first + 1 : 0;
}

// A content folder of its own per test, removed afterwards.
struct TempContent {
    std::filesystem::path root;
    TempContent() {
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("sh_audio_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(root);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Wav(const std::string& resourcePath, const std::vector<float>& samples) {
        WriteWav(root / (resourcePath + ".wav"), samples);
    }
    void Text(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }
};

// An engine with Resources over a temporary content folder and loopback audio at 44.1 kHz, frames
// of exactly 1/60 s (735 mixed frames each).
struct AudioWorld {
    TempContent content;
    eng::Engine engine;
    eng::Audio* audio = nullptr;
    explicit AudioWorld(eng::AudioOutput output = eng::AudioOutput::Loopback) {
        engine.AddSystem<eng::Resources>(engine, content.root.string());
        audio = &engine.AddSystem<eng::Audio>(engine, eng::AudioOptions{output, kRate, {}});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    static constexpr size_t kFrameSamples = kRate / 60;
};

// Collects log lines while alive.
struct LogTap {
    std::vector<eng::LogMessage> lines;
    eng::Connection connection;
    LogTap() : connection(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m); })) {}
    int Count(const std::string& needle, eng::LogType type) const {
        int n = 0;
        for (auto& l : lines) n += l.type == type && l.condition.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace audiotest
