// soundgen: synthesises the game's sounds as 16-bit mono 44.1 kHz WAV files into the folder it is given.
// Every sound comes from fixed seeds and plain arithmetic, so each build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * std::numbers::pi;
constexpr float kPeak = 0.89f;  // about -1 dBFS, so nothing clips after rounding

using Samples = std::vector<float>;

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
}
double timeOf(std::size_t i) {
    return double(i) / kRate;
}

// The standard library's distributions differ between implementations; this generator does not.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    // Uniform in [-1, 1].
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }
    float between(float lo, float hi) { return lo + (next() + 1) * 0.5f * (hi - lo); }

private:
    std::uint32_t state_;
};

// Rises over `attack` and falls to exactly zero over the last `release` seconds of `length`, so a note
// never starts or ends on a step.
double envelope(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return a * r;
}

// A band-limited wave from its harmonics: weight(n) for harmonic n (1 = the fundamental).
template <class Weight>
double harmonics(double phase, int count, Weight weight) {
    double v = 0;
    for (int n = 1; n <= count; ++n) v += weight(n) * std::sin(n * phase);
    return v;
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A low-pass of one pole: `amount` near 0 keeps only the lowest frequencies.
class OnePole {
public:
    explicit OnePole(double amount) : amount_(amount) {}
    double operator()(double x) { return state_ += amount_ * (x - state_); }

private:
    double amount_;
    double state_ = 0;
};

void normalise(Samples& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : s) v *= kPeak / peak;
}

// A starter motor cranking (a whirr pulsing with each compression), the engine catching, and the idle
// settling from a flare to a steady rumble.
Samples engineStart() {
    Samples s = silence(1.5);
    Noise noise(0x5EED0001u);
    OnePole rumbleNoise(0.02);
    constexpr double kCatch = 0.55;
    double starterPhase = 0, crankPhase = 0, firingPhase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double v = 0;
        if (t < kCatch + 0.05) {
            double starterHz = 120 + 60 * (t / kCatch);
            double crankHz = 8 + 5 * (t / kCatch);
            starterPhase += kTau * starterHz / kRate;
            crankPhase += kTau * crankHz / kRate;
            double whirr = harmonics(starterPhase, 6, [](int n) { return 1.0 / n; });
            double compression = 0.55 + 0.45 * std::sin(crankPhase);
            v += (0.5 * whirr + 0.08 * noise.next()) * compression * envelope(t, kCatch + 0.05, 0.03, 0.06);
        }
        if (t >= kCatch) {
            double since = t - kCatch;
            // The revs flare when the engine catches and sink to idle.
            double firingHz = 30 + 22 * std::exp(-since / 0.18);
            firingPhase += kTau * firingHz / kRate;
            double pulse = std::pow(0.5 + 0.5 * std::cos(firingPhase), 6);
            double body = harmonics(firingPhase, 8, [](int n) { return 0.8 / (1 + 0.5 * n); });
            double grit = rumbleNoise(noise.next()) * 6;
            double level = envelope(since, 1.5 - kCatch, 0.02, 0.12) * (0.7 + 0.5 * std::exp(-since / 0.25));
            v += level * (0.45 * body + 0.5 * pulse + 0.35 * grit * (0.4 + pulse));
        }
        s[i] = static_cast<float>(v);
    }
    normalise(s);
    return s;
}

// Three short high beeps.
Samples warningBeep() {
    constexpr double kBeep = 0.12, kGap = 0.08, kHz = 1000;
    Samples s = silence(3 * kBeep + 2 * kGap + 0.04);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double inBeep = std::fmod(t, kBeep + kGap);
        double phase = kTau * kHz * t;
        double tone = std::sin(phase) + 0.25 * std::sin(3 * phase);
        s[i] = static_cast<float>(tone * envelope(inBeep, kBeep, 0.005, 0.01) * (t < 3 * (kBeep + kGap)));
    }
    normalise(s);
    return s;
}

struct HornTone {
    double hz, level;
};

// A horn of a few tones, each a band-limited wave whose harmonics fall off as 1/n^rolloff; `oddOnly`
// gives the hollow square-ish sound of a small electric horn, `vibrato` a wobble in cents.
Samples horn(std::vector<HornTone> tones, double rolloff, bool oddOnly, double vibratoCents, double attack) {
    constexpr double kLength = 0.6;
    Samples s = silence(kLength);
    std::vector<double> phases(tones.size(), 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double wobble = std::pow(2.0, vibratoCents * std::sin(kTau * 6 * t) / 1200);
        double v = 0;
        for (std::size_t k = 0; k < tones.size(); ++k) {
            phases[k] += kTau * tones[k].hz * wobble / kRate;
            v += tones[k].level * harmonics(phases[k], 12, [&](int n) {
                     if (oddOnly && n % 2 == 0) return 0.0;
                     return 1.0 / std::pow(n, rolloff);
                 });
        }
        s[i] = static_cast<float>(v * envelope(t, kLength, attack, 0.04));
    }
    normalise(s);
    return s;
}

// A family car's two-tone horn, a small car's high beep and a truck's deep three-tone air horn.
Samples horn1() {
    return horn({{400, 1.0}, {500, 0.6}}, 1.0, false, 0, 0.015);
}
Samples horn2() {
    return horn({{660, 1.0}}, 1.0, true, 15, 0.01);
}
Samples horn3() {
    return horn({{220, 1.0}, {277, 0.7}, {330, 0.5}}, 0.8, false, 0, 0.05);
}

// A very short tick: a bright ping that dies within milliseconds over a burst of noise.
Samples buttonClick() {
    Samples s = silence(0.03);
    Noise noise(0x5EED0002u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double ping = std::sin(kTau * 1800 * t) * std::exp(-t / 0.004);
        double tick = noise.next() * std::exp(-t / 0.0015);
        s[i] = static_cast<float>((0.8 * ping + 0.5 * tick) * envelope(t, 0.03, 0.0005, 0.005));
    }
    normalise(s);
    return s;
}

// Sixteen beats at 120 per minute over C, Am, F, G: a plucked arpeggio, a bass on the beat and a soft hat
// on the off-beats. Every note starts and ends at zero inside the loop and the echo wraps around it, so the
// end runs into the start without a seam.
Samples menuTune() {
    constexpr double kBeat = 0.5;
    constexpr int kBeats = 16;
    Samples dry = silence(kBeat * kBeats);
    const std::size_t n = dry.size();
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};  // 3 is the root an octave up

    auto addNote = [&](double start, double length, double hz, double level, auto wave, double attack,
                       double decay) {
        auto first = static_cast<std::size_t>(std::lround(start * kRate));
        auto count = static_cast<std::size_t>(std::lround(length * kRate));
        for (std::size_t k = 0; k < count && first + k < n; ++k) {
            double t = timeOf(k);
            double shape = envelope(t, length, attack, 0.02) * std::exp(-t / decay);
            dry[first + k] += static_cast<float>(level * shape * wave(kTau * hz * t));
        }
    };
    auto softSquare = [](double phase) {
        return harmonics(phase, 7, [](int h) { return h % 2 ? 1.0 / h : 0.0; });
    };
    auto triangle = [](double phase) {
        return harmonics(phase, 7, [](int h) { return h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0; });
    };

    for (int bar = 0; bar < 4; ++bar) {
        const int* chord = chords[bar];
        for (int step = 0; step < 8; ++step) {
            int index = pattern[step];
            int note = (index == 3 ? chord[0] + 12 : chord[index]) + 12;
            addNote((bar * 8 + step) * kBeat / 2, kBeat / 2, midiHz(note), 0.30, softSquare, 0.004, 0.12);
        }
        for (int beat = 0; beat < 4; ++beat)
            addNote((bar * 4 + beat) * kBeat, kBeat, midiHz(chord[0] - 24), 0.55, triangle, 0.01, 0.35);
    }
    Noise noise(0x5EED0003u);
    for (int beat = 0; beat < kBeats; ++beat) {
        auto first = static_cast<std::size_t>(std::lround((beat + 0.5) * kBeat * kRate));
        for (std::size_t k = 0; k < static_cast<std::size_t>(0.05 * kRate); ++k) {
            double t = timeOf(k);
            dry[first + k] += static_cast<float>(0.06 * noise.next() * envelope(t, 0.05, 0.001, 0.01) *
                                                 std::exp(-t / 0.012));
        }
    }
    // A dotted-eighth echo, taken around the loop so the tail of the last bar sounds over the first.
    const auto delay = static_cast<std::size_t>(std::lround(0.75 * kBeat * kRate));
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = dry[i] + 0.3f * dry[(i + n - delay) % n];
    normalise(s);
    return s;
}

// An impact: a thump whose pitch drops, a roar of noise that darkens as it dies, and scattered shards.
Samples crash() {
    constexpr double kLength = 1.0;
    Samples s = silence(kLength);
    Noise noise(0x5EED0004u);
    OnePole darken(0.35);
    double thumpPhase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        thumpPhase += kTau * (45 + 70 * std::exp(-t / 0.05)) / kRate;
        double thump = std::sin(thumpPhase) * std::exp(-t / 0.09);
        double white = noise.next();
        double roar = (white * std::exp(-t / 0.03) + darken(white) * 1.6) * std::exp(-t / 0.22);
        s[i] = static_cast<float>((0.9 * thump + 0.8 * roar) * envelope(t, kLength, 0.001, 0.15));
    }
    for (int shard = 0; shard < 14; ++shard) {
        double start = noise.between(0.03f, 0.7f), hz = noise.between(2500, 6500);
        double level = noise.between(0.05f, 0.18f);
        auto first = static_cast<std::size_t>(start * kRate);
        for (std::size_t k = 0; k < static_cast<std::size_t>(0.06 * kRate) && first + k < s.size(); ++k) {
            double t = timeOf(k);
            s[first + k] += static_cast<float>(level * std::sin(kTau * hz * t) * std::exp(-t / 0.012) *
                                               envelope(t, 0.06, 0.0005, 0.005));
        }
    }
    normalise(s);
    return s;
}

void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (float v : s) {
        auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        put(out, static_cast<std::uint16_t>(sample), 2);
    }
    return static_cast<bool>(out);
}

struct Sound {
    const char* name;
    Samples (*make)();
};

const Sound kSounds[] = {
    {"EngineStart", engineStart},
    {"WarningBeep", warningBeep},
    {"Horn1", horn1},
    {"Horn2", horn2},
    {"Horn3", horn3},
    {"ButtonClick", buttonClick},
    {"MenuTune", menuTune},
    {"Crash", crash},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sound& sound : kSounds) {
        std::filesystem::path path = folder / (std::string(sound.name) + ".wav");
        if (!writeWav(path, sound.make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
