/*
 * Reads a whole sound file into interleaved 16-bit samples through libsndfile, turning away files
 * that are not mono or stereo or that announce no samples.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

namespace eng {

bool DecodeAudioFile(const std::string& file, DecodedAudio& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        // No handle exists after a failed open; passing nullptr asks libsndfile for the error of
        // that open.
        error = "cannot decode " + file + ": " + sf_strerror(nullptr);
        return false;
    }
    bool ok = true;
    if (info.channels < 1 || info.channels > 2) {
        error = "cannot decode " + file + ": " + std::to_string(info.channels) + " channels (1 or 2 expected)";
        ok = false;
    } else if (info.frames <= 0 || info.samplerate <= 0) {
        error = "cannot decode " + file + ": no samples";
        ok = false;
    } else {
        out.channels = info.channels;
        out.frequency = info.samplerate;
        out.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        sf_count_t got = sf_readf_short(sf, out.samples.data(), info.frames);
        if (got <= 0) {
            error = "cannot decode " + file + ": " + sf_strerror(sf);
            ok = false;
        } else {
            // The header's frame count only sized the buffer. If 1000 stereo frames were announced
            // and 900 read, 2000 samples shrink to 1800.
            out.samples.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
        }
    }
    sf_close(sf);
    return ok;
}

}  // namespace eng
