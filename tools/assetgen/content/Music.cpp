// Looping music: drums, bass, pads and a lead, composed from a short description per track.
// Every note is written into a buffer of exactly the loop's length, wrapping around the end,
// so the last bar rings into the first and the loop joins without a click.
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Rng.h"
#include "core/Sound.h"
#include "core/Synth.h"

namespace assetgen::content {
namespace {

using namespace synth;

// Slow envelopes are computed every few samples; the steps are far too small to hear.
constexpr size_t envelopeStep = 16;

using Scale = std::vector<int>;
const Scale major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10}, dorian{0, 2, 3, 5, 7, 9, 10},
    mixolydian{0, 2, 4, 5, 7, 9, 10}, harmonicMinor{0, 2, 3, 5, 7, 8, 11}, phrygian{0, 1, 3, 5, 7, 8, 10};

enum class Wave { square, saw, triangle };

// Sections, one letter per four bars: 'i' intro (pad and hats), 'b' groove (drums and bass),
// 'l' full with the main melody, 'v' full with the second melody, 'k' break (pad and melody).
struct Track {
    const char* name;
    double bpm;
    int root;  // MIDI note of the key's tonic, bass octave
    const Scale* scale;
    std::vector<int> chords;  // scale degree of each bar's chord, repeating
    const char* sections;
    const char* kick;   // 16 steps per bar; 'x' hit
    const char* snare;
    const char* hat;    // 'x' closed, 'o' open
    const char* bass;   // 'r' root, 'o' octave, 'f' fifth, '-' hold, '.' rest
    Wave lead;
    double density;     // how many of the melody's steps sound
    double padLevel;
    double swing = 0;   // delay of off-beat sixteenths, as a part of a step
};

const std::vector<Track>& tracks() {
    static const std::vector<Track> list = {
        // A heroic theme for the menus.
        {"sound/main.mp3", 128, 38, &mixolydian, {0, 6, 3, 4, 0, 6, 3, 4}, "iblvlbvk", "x.......x.x.....",
         "....x.......x...", "x.x.x.x.x.x.x.xo", "r.r.o.r.f.r.o.r.", Wave::square, 0.55, 0.5},
        // Downtown at dusk: a confident groove.
        {"sound/bgm1.mp3", 120, 40, &dorian, {0, 0, 3, 3, 5, 5, 4, 4}, "bllvbvlk", "x.....x...x.....",
         "....x.......x...", "x.xox.x.x.xox.x.", "r.rr..r.o.r..fr.", Wave::saw, 0.5, 0.35, 0.15},
        // Market street: bouncy and bright.
        {"sound/bgm2.mp3", 136, 43, &major, {0, 4, 5, 3, 0, 4, 3, 4}, "ibllvvlb", "x...x...x...x...",
         "....x..x....x...", "xxxxxxxxxxxxxxxx", "r..rr..ro..of..f", Wave::square, 0.6, 0.4},
        // Docks at night: dark and rolling.
        {"sound/bgm3.mp3", 112, 36, &minor, {0, 5, 3, 4, 0, 5, 6, 4}, "ibblvlvk", "x..x..x...x..x..",
         "....x.......x..x", "x.x.x.x.x.x.x.x.", "rr.rr.rro.rr.rf.", Wave::triangle, 0.45, 0.55},
        // Industrial zone: hard and driving.
        {"sound/bgm4.mp3", 144, 33, &phrygian, {0, 1, 0, 6, 0, 1, 5, 6}, "bblvlvbl", "x.x...x.x.x...x.",
         "....x.......x...", "x.xxx.xxx.xxx.xx", "rrorrrofrrorrro-", Wave::saw, 0.55, 0.3},
        // Subway and underpass: tense and echoing.
        {"sound/bgm5.mp3", 104, 38, &harmonicMinor, {0, 0, 5, 5, 3, 3, 4, 4}, "iiblvkvl", "x.........x.....",
         "....x.......x...", "..x...x...x...xo", "r...r.o.r...f.o.", Wave::square, 0.35, 0.6, 0.1},
        // Rooftops in the rain: melancholic and quick.
        {"sound/bgm6.mp3", 126, 41, &minor, {0, 3, 6, 2, 5, 3, 4, 4}, "ibllvlvk", "x.....x.x.......",
         "....x.......x...", "x.xxx.xxx.xxx.xx", "r.r.r.o.r.r.f.o.", Wave::triangle, 0.55, 0.5},
        // The boss: heavy and tense.
        {"sound/boss.mp3", 150, 31, &harmonicMinor, {0, 0, 1, 0, 5, 4, 1, 4}, "bblvlvbk", "x.xx..x.x.xx..x.",
         "....x.......x...", "xxxxxxxxxxxxxxxx", "rrrrofrrrrrrof-o", Wave::saw, 0.6, 0.35},
        // The opening: calm, a small city at peace.
        {"sound/opening.mp3", 84, 45, &major, {0, 5, 3, 4, 0, 5, 1, 4}, "iillkkll", "x.......x.......",
         "........x.......", "....x.......x...", "r-------f-------", Wave::triangle, 0.35, 0.8},
        // The ending: triumphant.
        {"sound/ending.mp3", 116, 41, &major, {0, 3, 4, 0, 5, 3, 1, 4}, "iblvlvkl", "x.......x.x.....",
         "....x.......x...", "x.x.x.x.x.x.x.x.", "r.r.o.r.f.f.o.r.", Wave::square, 0.5, 0.6},
    };
    return list;
}

// The loop being written: stereo, wrapping around its end.
class LoopBuffer {
public:
    explicit LoopBuffer(size_t frames) : left_(frames), right_(frames) {}

    size_t frames() const { return left_.size(); }
    void add(size_t frame, double sample, double pan) {
        const size_t i = frame % left_.size();
        left_[i] += static_cast<float>(sample * (1 - pan) * 0.5 + sample * 0.25);
        right_[i] += static_cast<float>(sample * (1 + pan) * 0.5 + sample * 0.25);
    }
    std::vector<float>& left() { return left_; }
    std::vector<float>& right() { return right_; }

private:
    std::vector<float> left_, right_;
};

class Composer {
public:
    Composer(const Track& track)
        : track_(track),
          rng_(track.name),
          stepSeconds_(60.0 / track.bpm / 4),
          bars_(loopBars(track, stepSeconds_)),
          buffer_(frameAt(bars_, 0)),
          noise_(rng_.next()),
          leadBus_(buffer_.frames()) {}

    Sound compose() {
        melodies_[0] = melody();
        melodies_[1] = melody();
        for (int bar = 0; bar < bars_; ++bar) playBar(bar);
        return finish();
    }

private:
    // The arrangement plays as often as it takes to make a loop of at least a minute.
    static int loopBars(const Track& track, double stepSeconds) {
        const int arrangementBars = static_cast<int>(std::string(track.sections).size()) * 4;
        const double arrangementSeconds = arrangementBars * 16 * stepSeconds;
        return arrangementBars * static_cast<int>(std::ceil(60 / arrangementSeconds));
    }

    struct MelodyNote {
        int step;     // from the phrase start, 16 per bar
        int length;   // in steps
        int degree;   // scale step above the chord root's octave
    };

    size_t frameAt(int bar, double step) const {
        return static_cast<size_t>(std::llround((bar * 16 + step) * stepSeconds_ * sampleRate));
    }
    int chordAt(int bar) const { return track_.chords[static_cast<size_t>(bar) % track_.chords.size()]; }
    double pitchOf(int degree, int octaveShift) const {
        const int size = static_cast<int>(track_.scale->size());
        const int octave = (degree >= 0 ? degree / size : -((-degree + size - 1) / size));
        const int index = degree - octave * size;
        return noteFrequency(track_.root + 12 * (octave + octaveShift) + (*track_.scale)[static_cast<size_t>(index)]);
    }

    // Two bars of melody repeated with a changed ending make a four-bar phrase.
    std::vector<MelodyNote> melody() {
        std::vector<MelodyNote> notes;
        int degree = 4 + rng_.below(3);
        for (int step = 0; step < 32;) {
            const bool strong = step % 4 == 0;
            if (!rng_.chance(strong ? track_.density + 0.25 : track_.density * 0.6)) {
                step += 1;
                continue;
            }
            const int length = strong && rng_.chance(0.4) ? 4 : (rng_.chance(0.5) ? 2 : 1);
            degree += rng_.below(5) - 2;
            degree = std::clamp(degree, 0, 11);
            if (strong && degree % 2 == 1) degree += rng_.chance(0.5) ? 1 : -1;  // chord tones on the beat
            notes.push_back({step, length, degree});
            step += length;
        }
        std::vector<MelodyNote> phrase = notes;
        for (const MelodyNote& n : notes) {
            MelodyNote answer = n;
            answer.step += 32;
            if (answer.step >= 56) answer.degree = std::max(0, answer.degree - 2 - rng_.below(2));
            phrase.push_back(answer);
        }
        if (!phrase.empty()) phrase.back().degree = 7;  // rest on the tonic
        return phrase;
    }

    void playBar(int bar) {
        const char section = track_.sections[static_cast<size_t>(bar / 4) % std::string(track_.sections).size()];
        const bool drums = section != 'k' && section != 'i';
        const bool bass = section != 'i';
        const int chord = chordAt(bar);
        if (bar % 4 == 0 && drums) crash(frameAt(bar, 0));
        for (int step = 0; step < 16; ++step) {
            const double swung = step + (step % 2 ? track_.swing : 0);
            const size_t at = frameAt(bar, swung);
            if (drums && track_.kick[step] == 'x') kick(at);
            if (drums && track_.snare[step] == 'x') snare(at);
            if (track_.hat[step] != '.' && section != 'k') hat(at, track_.hat[step] == 'o', step % 4 == 0);
            if (bass) bassNote(bar, step, chord);
        }
        pad(bar, chord, section == 'i' || section == 'k' ? 1.0 : 0.6);
        if (section == 'l' || section == 'v' || section == 'k') {
            const auto& tune = melodies_[section == 'v' ? 1 : 0];
            const int phraseBar = bar % 4;
            for (const MelodyNote& n : tune) {
                if (n.step / 16 != phraseBar) continue;
                const double seconds = n.length * stepSeconds_ * 0.9;
                const int degree = n.step % 4 == 0 ? nearestChordTone(n.degree, chord) : n.degree;
                leadNote(frameAt(bar, n.step % 16), seconds, pitchOf(degree, 2 + (section == 'v')), section == 'k');
            }
        }
    }

    int nearestChordTone(int degree, int chord) const {
        const int size = static_cast<int>(track_.scale->size());
        for (int distance = 0; distance < size; ++distance)
            for (int candidate : {degree - distance, degree + distance})
                if (((candidate - chord) % size + size) % size % 2 == 0 && ((candidate - chord) % size + size) % size <= 4)
                    return candidate;
        return degree;
    }

    void kick(size_t at) {
        Oscillator body;
        for (size_t i = 0; i < sampleRate / 3; ++i) {
            const double t = i * dt;
            buffer_.add(at + i, 0.9 * body.sine(sweep(t, 0.08, 140, 45)) * attackDecay(t, 0.001, 0.11), 0);
        }
    }
    void snare(size_t at) {
        Oscillator tone;
        Filter filter;
        for (size_t i = 0; i < sampleRate / 4; ++i) {
            const double t = i * dt;
            const double body = 0.5 * tone.sine(sweep(t, 0.05, 240, 170)) * attackDecay(t, 0.001, 0.04);
            const double rattle = filter.bandPass(noise_.white(), 3200, 0.8) * attackDecay(t, 0.001, 0.07);
            buffer_.add(at + i, 0.6 * (body + rattle), 0.1);
        }
    }
    void hat(size_t at, bool open, bool accent) {
        OnePole filter;
        const double decay = open ? 0.09 : 0.018;
        for (size_t i = 0; i < static_cast<size_t>(decay * 6 * sampleRate); ++i) {
            const double t = i * dt;
            buffer_.add(at + i, (accent ? 0.22 : 0.15) * filter.highPass(noise_.white(), 7000) * attackDecay(t, 0.0005, decay), 0.35);
        }
    }
    void crash(size_t at) {
        OnePole filter;
        for (size_t i = 0; i < sampleRate * 2; ++i) {
            const double t = i * dt;
            buffer_.add(at + i, 0.16 * filter.highPass(noise_.white(), 5000) * attackDecay(t, 0.002, 0.5), -0.4);
        }
    }
    void bassNote(int bar, int step, int chord) {
        const char symbol = track_.bass[step];
        if (symbol == '.' || symbol == '-') return;
        int length = 1;
        while (step + length < 16 && track_.bass[step + length] == '-') ++length;
        const int degree = chord + (symbol == 'f' ? 4 : 0) + (symbol == 'o' ? 7 : 0);
        const double frequency = pitchOf(degree, 0);
        const double seconds = length * stepSeconds_ * 0.92;
        Oscillator tone, sub;
        Filter filter;
        const size_t at = frameAt(bar, step);
        for (size_t i = 0; i < static_cast<size_t>((seconds + 0.05) * sampleRate); ++i) {
            const double t = i * dt;
            const double env = adsr(t, seconds, 0.004, 0.12, 0.6, 0.02);
            const double raw = 0.6 * tone.saw(frequency) + 0.5 * sub.sine(frequency / 2);
            buffer_.add(at + i, 0.4 * env * filter.lowPass(raw, 300 + 1800 * attackDecay(t, 0.001, 0.08), 1.5), 0);
        }
    }
    void pad(int bar, int chord, double level) {
        const double seconds = 16 * stepSeconds_;
        const size_t at = frameAt(bar, 0);
        for (int voice = 0; voice < 3; ++voice) {
            const double frequency = pitchOf(chord + 2 * voice, 1);
            Oscillator a, b;
            OnePole filter;
            double env = 0;
            for (size_t i = 0; i < static_cast<size_t>((seconds + 0.3) * sampleRate); ++i) {
                const double t = i * dt;
                if (i % envelopeStep == 0) env = adsr(t, seconds, 0.25, 0.5, 0.8, 0.15);
                const double tone = a.triangle(frequency) + 0.5 * b.saw(frequency * 1.004);
                buffer_.add(at + i, 0.05 * track_.padLevel * level * env * filter.lowPass(tone, 1400), voice - 1.0);
            }
        }
    }
    void leadNote(size_t at, double seconds, double frequency, bool soft) {
        Oscillator tone, wobble;
        Filter filter;
        double env = 0, vibrato = 1;
        for (size_t i = 0; i < static_cast<size_t>((seconds + 0.12) * sampleRate); ++i) {
            const double t = i * dt;
            if (i % envelopeStep == 0) {
                env = adsr(t, seconds, 0.006, 0.15, 0.65, 0.06);
                vibrato = 1 + 0.004 * wobble.sine(5.5 * envelopeStep) * std::min(1.0, t / 0.25);
            }
            double raw = 0;
            switch (track_.lead) {
                case Wave::square: raw = tone.square(frequency * vibrato, 0.35); break;
                case Wave::saw: raw = tone.saw(frequency * vibrato); break;
                case Wave::triangle: raw = 1.6 * tone.triangle(frequency * vibrato); break;
            }
            const double shaped = filter.lowPass(raw, soft ? 1800 : 4200, 1.2);
            leadBus_[(at + i) % leadBus_.size()] += static_cast<float>(0.16 * env * shaped);
        }
    }

    // The lead goes through a stereo echo; running it twice round the loop leaves the echo
    // tails of the end sounding at the start.
    Sound finish() {
        const size_t n = buffer_.frames(), delay = frameAt(0, 3);
        std::vector<float> echoLeft(n), echoRight(n);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                const size_t from = (i + n - delay) % n;
                echoLeft[i] = 0.35f * (leadBus_[from] + echoRight[from]);
                echoRight[i] = 0.35f * echoLeft[from];
            }
        for (size_t i = 0; i < n; ++i) {
            buffer_.add(i, leadBus_[i], 0.15);
            buffer_.left()[i] += echoLeft[i];
            buffer_.right()[i] += echoRight[i];
        }
        Sound sound;
        sound.channels = 2;
        sound.samples.resize(buffer_.frames() * 2);
        for (size_t i = 0; i < buffer_.frames(); ++i) {
            sound.samples[2 * i] = static_cast<float>(softClip(buffer_.left()[i] * 1.1));
            sound.samples[2 * i + 1] = static_cast<float>(softClip(buffer_.right()[i] * 1.1));
        }
        return sound;
    }

    const Track& track_;
    Rng rng_;
    double stepSeconds_;
    int bars_;
    LoopBuffer buffer_;
    Noise noise_;
    std::vector<float> leadBus_;
    std::vector<MelodyNote> melodies_[2];
};

}  // namespace

void addMusic(JobList& jobs) {
    for (const Track& track : tracks()) {
        jobs.push_back({track.name, 20, [&track](const Context& context) {
                            Sound sound = Composer(track).compose();
                            normalize(sound, 0.85);
                            writeSound(context.out, track.name, sound);
                        }});
    }
}

}  // namespace assetgen::content
