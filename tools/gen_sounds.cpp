// gen_sounds: writes the game's sound effects and its test music loop as small WAV files (mono,
// 16-bit) under content/Sounds/, so no sound comes from outside the repository. Each sound is built
// from a few voices: sine partials under a soft attack and an exponential decay, played as small
// chords and arpeggios.
//
//   gen_sounds [output folder]     default: the source tree's content/Sounds
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Buffer {
    std::vector<double> s;
    bool wrap = false;  // loops: what runs past the end comes back in at the start
    explicit Buffer(double seconds, bool loop = false) : s(static_cast<size_t>(seconds * kRate)), wrap(loop) {}
    void Add(size_t i, double v) {
        if (i < s.size()) s[i] += v;
        else if (wrap) s[i % s.size()] += v;
    }
};

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One voice: partials at `ratios` with `gains`, `attack` seconds of raised-cosine rise, then an
// exponential decay with time constant `decay`, `length` seconds long (with a short release).
struct Voice {
    double freq = 440, start = 0, length = 0.3, attack = 0.005, decay = 0.15, gain = 0.5;
    double glide = 0;  // frequency change over the voice, in semitones
    std::vector<double> ratios{1.0, 2.0, 3.0};
    std::vector<double> gains{1.0, 0.3, 0.1};
};

void Render(Buffer& b, const Voice& v) {
    const size_t first = static_cast<size_t>(v.start * kRate);
    const size_t n = static_cast<size_t>(v.length * kRate);
    const double release = std::min(0.02, v.length * 0.25);
    std::vector<double> phase(v.ratios.size(), 0.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = t < v.attack ? 0.5 - 0.5 * std::cos(kPi * t / v.attack) : std::exp(-(t - v.attack) / v.decay);
        if (t > v.length - release) env *= std::max(0.0, (v.length - t) / release);
        double f = v.freq * std::pow(2.0, v.glide * (t / v.length) / 12.0);
        double x = 0;
        for (size_t k = 0; k < v.ratios.size(); ++k) {
            phase[k] += 2 * kPi * f * v.ratios[k] / kRate;
            // Higher partials die away sooner, as on a struck or plucked string.
            x += v.gains[k] * std::sin(phase[k]) * std::exp(-t * (v.ratios[k] - 1.0) * 3.0);
        }
        b.Add(first + i, v.gain * env * x);
    }
}

Voice Bell(double note, double start, double length, double gain) {
    Voice v;
    v.freq = Midi(note);
    v.start = start;
    v.length = length;
    v.attack = 0.004;
    v.decay = length * 0.35;
    v.gain = gain;
    v.ratios = {1.0, 2.0, 3.01, 4.2};
    v.gains = {1.0, 0.35, 0.12, 0.05};
    return v;
}

Voice Pluck(double note, double start, double length, double gain) {
    Voice v = Bell(note, start, length, gain);
    v.ratios = {1.0, 2.0, 3.0};
    v.gains = {1.0, 0.25, 0.08};
    v.decay = length * 0.25;
    return v;
}

Voice Pad(double note, double start, double length, double gain) {
    Voice v;
    v.freq = Midi(note);
    v.start = start;
    v.length = length;
    v.attack = length * 0.35;
    v.decay = length * 1.5;
    v.gain = gain;
    v.ratios = {1.0, 2.0, 1.003};  // a slightly detuned copy makes it breathe
    v.gains = {0.6, 0.12, 0.5};
    return v;
}

bool Write(const std::filesystem::path& dir, const std::string& name, Buffer b, double peak = 0.7) {
    double m = 1e-9;
    for (double x : b.s) m = std::max(m, std::abs(x));
    std::vector<short> pcm(b.s.size());
    for (size_t i = 0; i < b.s.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(b.s[i] * peak / m, -1.0, 1.0) * 32767.0));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::string file = (dir / (name + ".wav")).string();
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "gen_sounds: cannot write %s: %s\n", file.c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(f);
    std::printf("%s  %.2f s\n", file.c_str(), static_cast<double>(pcm.size()) / kRate);
    return true;
}

// A soft rising "bloop" for picking something up.
Buffer DragStart() {
    Buffer b(0.2);
    Voice v = Pluck(74, 0, 0.2, 0.8);  // D5
    v.glide = 5;
    v.attack = 0.006;
    v.decay = 0.06;
    Render(b, v);
    Render(b, Pluck(86, 0.0, 0.12, 0.15));
    return b;
}

// A bright major arpeggio settling on a chord.
Buffer LevelClear() {
    Buffer b(1.6);
    const double notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) Render(b, Bell(notes[i], i * 0.09, 1.6 - i * 0.09, 0.5));
    Render(b, Pad(60, 0.27, 1.3, 0.25));
    Render(b, Pad(67, 0.27, 1.3, 0.18));
    return b;
}

Buffer LevelStart() {
    Buffer b(0.6);
    Render(b, Pluck(67, 0.0, 0.35, 0.6));   // G4
    Render(b, Pluck(74, 0.12, 0.48, 0.6));  // D5
    Render(b, Pluck(79, 0.12, 0.48, 0.2));
    return b;
}

Buffer LevelStartChime() {
    Buffer b(0.9);
    const double notes[] = {83, 79, 76};  // B G E, falling
    for (int i = 0; i < 3; ++i) Render(b, Bell(notes[i], i * 0.14, 0.9 - i * 0.14, 0.5));
    return b;
}

Buffer LevelStartPop() {
    Buffer b(0.35);
    Voice v = Pluck(62, 0, 0.2, 0.7);
    v.glide = 12;
    v.decay = 0.05;
    Render(b, v);
    Render(b, Pluck(81, 0.1, 0.25, 0.35));
    return b;
}

// A clear zone reached its goal: a small fifth, struck twice.
Buffer ClearZone() {
    Buffer b(0.7);
    Render(b, Bell(79, 0.0, 0.35, 0.5));
    Render(b, Bell(86, 0.1, 0.6, 0.5));
    return b;
}

Buffer Button() {
    Buffer b(0.12);
    Voice v = Pluck(88, 0, 0.12, 0.6);
    v.decay = 0.025;
    Render(b, v);
    return b;
}

// C - Am - F - G, two beats each at 100 bpm, pads under a plucked arpeggio; the tails wrap round so
// the loop is seamless.
Buffer BgmLoop() {
    const double beat = 0.6;
    Buffer b(beat * 8, true);
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar) {
        double t0 = bar * beat * 2;
        for (double n : chords[bar]) Render(b, Pad(n, t0, beat * 2.5, 0.18));
        Render(b, Pluck(chords[bar][0] - 12, t0, beat * 1.5, 0.35));
        const int pattern[] = {0, 1, 2, 1};
        for (int k = 0; k < 4; ++k)
            Render(b, Pluck(chords[bar][pattern[k]] + 12, t0 + k * beat * 0.5, beat * 1.2, 0.22));
    }
    return b;
}

// The simulated audio ads' clip, six seconds: a speech-like voice (a gliding glottal pitch whose
// harmonics are shaped by changing vowel formants, in syllables of about a fifth of a second) over
// a soft pad, ending on a short bell jingle, like a radio spot.
Buffer AudioAd() {
    const double length = 6.0;
    Buffer b(length);
    // Vowel formants (Hz): a, e, i, o, u.
    const double formants[5][2] = {{800, 1200}, {500, 1900}, {300, 2300}, {500, 900}, {350, 800}};
    const double syllable = 0.21;
    const int syllables = static_cast<int>(4.6 / syllable);
    for (int k = 0; k < syllables; ++k) {
        if (k % 7 == 6) continue;  // a breath between phrases
        const double t0 = 0.15 + k * syllable;
        const double* f = formants[(k * 3 + k / 7) % 5];
        const double pitch = 150.0 * (1.0 + 0.12 * std::sin(k * 0.9)) * (k % 7 == 5 ? 0.92 : 1.0);
        const size_t first = static_cast<size_t>(t0 * kRate);
        const size_t n = static_cast<size_t>(syllable * 0.85 * kRate);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double u = t / (syllable * 0.85);
            double env = std::sin(kPi * u) * (0.7 + 0.3 * std::sin(kPi * u * 2));
            double f0 = pitch * (1.0 + 0.06 * (0.5 - u));
            phase += 2 * kPi * f0 / kRate;
            double x = 0;
            for (int h = 1; h * f0 < 4000; ++h) {
                double fh = h * f0;
                // Two resonances over a falling source spectrum.
                double g = 1.0 / h * (std::exp(-std::pow((fh - f[0]) / 180.0, 2)) +
                                      0.6 * std::exp(-std::pow((fh - f[1]) / 250.0, 2)) + 0.05);
                x += g * std::sin(h * phase);
            }
            b.Add(first + i, 0.9 * env * x);
        }
    }
    const double pad[] = {57, 64, 69};
    for (double note : pad) Render(b, Pad(note, 0.0, 4.9, 0.05));
    const double jingle[] = {76, 79, 84, 88};
    for (int i = 0; i < 4; ++i) Render(b, Bell(jingle[i], 4.9 + i * 0.1, 1.1 - i * 0.1, 0.35));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = argc > 1 ? argv[1] : std::string(SH_SOURCE_CONTENT_DIR) + "/Sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Names are the clip names content plays: the grab, the clear screen, the levels' start sounds
    // and their clear zones, the reward button, a music loop, and the simulated audio ads' clip.
    bool ok = Write(dir, "DragStart", DragStart()) && Write(dir, "LevelClear", LevelClear()) &&
              Write(dir, "LevelStart1", LevelStart()) && Write(dir, "LevelStart2", LevelStartChime()) &&
              Write(dir, "LevelStart3", LevelStartPop()) && Write(dir, "ClearZone", ClearZone()) &&
              Write(dir, "Button", Button()) && Write(dir, "BgmLoop", BgmLoop(), 0.5) &&
              Write(dir, "AudioAd", AudioAd(), 0.6);
    return ok ? 0 : 1;
}
