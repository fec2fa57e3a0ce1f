/*
 * Reads a whole sound file into interleaved 16-bit samples through libsndfile, rejecting files it
 * cannot open, unsupported channel counts and empty audio with a message that names the file.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

namespace eng {

Result<DecodedAudio> DecodeAudioFile(const std::string& file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    // No handle exists after a failed open, so libsndfile is asked for its global error with a
    // null one.
    if (!sf) return Result<DecodedAudio>::Fail("cannot decode " + file + ": " + sf_strerror(nullptr));
    // Closes on every way out.
    struct Closer {
        SNDFILE* sf;
        ~Closer() { sf_close(sf); }
    } closer{sf};
    if (info.channels < 1 || info.channels > 2)
        return Result<DecodedAudio>::Fail("cannot decode " + file + ": " + std::to_string(info.channels) +
                                          " channels (1 or 2 expected)");
    if (info.frames <= 0 || info.samplerate <= 0) return Result<DecodedAudio>::Fail("cannot decode " + file + ": no samples");
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = info.samplerate;
    out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_short(sf, out.samples.data(), info.frames);
    if (got <= 0) return Result<DecodedAudio>::Fail("cannot decode " + file + ": " + sf_strerror(sf));
    // Trims to what was really read. The count is in frames, so 1000 stereo frames keep 2000
    // samples.
    out.samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    return out;
}

}  // namespace eng
