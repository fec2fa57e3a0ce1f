// Decoding of sound files (WAV, OGG, FLAC) into 16-bit PCM with libsndfile. Pure CPU work with no
// engine state, so the background clip loader can call it from its own thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace eng {

struct DecodedAudio {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;              // 1 or 2
    int frequency = 0;             // samples per second
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes `file`. A failure names the file and the cause.
Result<DecodedAudio> DecodeAudioFile(const std::string& file);

}  // namespace eng
