// The sound effects: every one synthesised with an envelope, a pitch movement and some noise.
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Sound.h"
#include "core/Synth.h"

namespace assetgen::content {
namespace {

using namespace synth;

// A mono sound of `seconds` whose samples `voice(t)` gives, t in seconds.
template <typename Voice>
Sound render(double seconds, Voice&& voice) {
    // Calls the voice once per sample, in time order. The oscillators, noises and filters that the
    // callers capture take no time argument and carry their state from one sample to the next, so
    // skipping, repeating or reordering calls would change the sound.
    Sound sound;
    const size_t count = static_cast<size_t>(seconds * sampleRate);
    sound.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) sound.samples.push_back(static_cast<float>(voice(i * dt)));
    return sound;
}

// A thump: noise through a closing low-pass under a falling sine.
struct Thump {
    // Filled by position in the table below, so the field order matters. `length` and `decay` are
    // in seconds, the four from/to values in hertz.
    double length, bodyFrom, bodyTo, noiseFrom, noiseTo, decay, noiseLevel;
};

Sound thump(const Thump& p, uint64_t seed, double crack = 0) {
    Oscillator body;
    Noise noise(seed), crackNoise(seed + 1);
    Filter tone;
    OnePole crackFilter;
    return render(p.length, [&](double t) {
        // The pitch falls over 60% of the length and the noise cutoff over half of it: for punch0,
        // 0.095 s long, that is 0.057 s and 0.0475 s.
        const double pitch = sweep(t, p.length * 0.6, p.bodyFrom, p.bodyTo);
        const double thud = body.sine(pitch) * attackDecay(t, 0.002, p.decay);
        const double rumble = tone.lowPass(noise.white(), sweep(t, p.length * 0.5, p.noiseFrom, p.noiseTo)) *
                              attackDecay(t, 0.001, p.decay * 0.7) * p.noiseLevel;
        // The snap has its own noise and a fixed, very short decay, however long the thump is. The
        // default `crack` of 0 multiplies it away.
        const double snap = crack * crackFilter.highPass(crackNoise.white(), 2500) * attackDecay(t, 0.0005, 0.012);
        return softClip(1.6 * (thud + rumble) + snap);
    });
}

// Filtered noise sweeping up, then down, shaped like a swing through the air.
Sound whoosh(double length, double low, double high, uint64_t seed) {
    Noise noise(seed);
    Filter filter;
    return render(length, [&](double t) {
        const double x = t / length;
        // Climbs to 1 at 45% of the length, then falls back towards 0. Both branches give 1 at
        // 0.45, so the cutoff has no jump there.
        const double rise = x < 0.45 ? x / 0.45 : (1 - x) / 0.55;
        const double cutoff = low + (high - low) * rise * rise;
        // The power of 0.7 moves the loudest moment to about 37% of the length, ahead of the
        // highest cutoff. The sine starts at 0 and ends near it, so the swing has no hard edge.
        const double level = std::sin(M_PI * std::pow(x, 0.7));
        return filter.bandPass(noise.white(), cutoff, 1.6) * level * level;
    });
}

// A blast: a noise burst with a long low tail and a sub-bass drop.
Sound blast(double length, double tail, double brightness, uint64_t seed, double crackle = 0) {
    Noise noise(seed), sparks(seed + 7);
    Filter body, air;
    Oscillator sub;
    Rng pops(seed + 11);
    double popLevel = 0;
    return render(length, [&](double t) {
        const double cutoff = sweep(t, length * 0.7, brightness, 120);
        const double burst = body.lowPass(noise.white(), cutoff, 0.9) * attackDecay(t, 0.003, tail);
        const double hiss = air.highPass(noise.white(), 3000) * attackDecay(t, 0.001, 0.05) * 0.5;
        const double drop = sub.sine(sweep(t, 0.6, 70, 28)) * attackDecay(t, 0.005, tail * 0.8) * 0.8;
        // Pops are rolled per sample and thin out with the tail: dynamite's crackle of 3 gives a
        // chance of 0.0027 where the envelope is at 1. With crackle 0 the roll is skipped and
        // `pop` stays silent.
        if (crackle > 0 && pops.chance(0.0009 * crackle * attackDecay(t, 0.0, tail))) popLevel = 1;
        // Halves a pop in about 46 samples. A new pop sets the level back to 1 instead of adding
        // to it, so close pops can't pile up.
        popLevel *= 0.985;
        const double pop = popLevel * sparks.white() * 0.7;
        return softClip(2.2 * (burst + drop) + hiss + pop);
    });
}

// A short sequence of bright tones, each decaying.
struct Note {
    // In seconds and hertz. `length` is used as the decay and doesn't cut the note off, so notes
    // can ring over one another.
    double start, frequency, length;
};

Sound chime(const std::vector<Note>& notes, double total, double duty, double triangleMix) {
    std::vector<Oscillator> voices(notes.size() * 2);
    return render(total, [&](double t) {
        double mix = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            const Note& n = notes[i];
            const double local = t - n.start;
            // A waiting note leaves its two oscillators untouched, so they start from their
            // initial phase when the note does.
            if (local < 0) continue;
            const double level = attackDecay(local, 0.003, n.length);
            mix += level * ((1 - triangleMix) * voices[2 * i].square(n.frequency, duty) +
                            triangleMix * voices[2 * i + 1].triangle(n.frequency * 2));
        }
        return mix * 0.5;
    });
}

// A voice: a buzzing source with a falling pitch through three formant filters that glide
// from one vowel to another.
struct Vowel {
    double f1, f2, f3;
};

inline constexpr Vowel ah{800, 1250, 2600}, uh{620, 1150, 2400}, eh{550, 1800, 2500}, oh{500, 850, 2500};

struct Voice {
    double length, pitchFrom, pitchTo;
    Vowel from, to;
    double vibrato = 0;   // semitones
    double breath = 0.15;  // noise in the source
};

Sound voice(const Voice& v, uint64_t seed) {
    Oscillator buzz, wobble;
    Noise noise(seed);
    Rng jitter(seed + 3);
    Filter f1, f2, f3;
    OnePole smoothJitter;
    return render(v.length, [&](double t) {
        const double x = t / v.length;
        const double drift = smoothJitter.lowPass(jitter.uniform(-1, 1), 30) * 0.04;
        // Vibrato and drift are added up in semitones, and 2^(n / 12) turns the sum into a ratio:
        // the scream's 0.6 swings the pitch by about 3.5% either way.
        const double pitch = sweep(t, v.length, v.pitchFrom, v.pitchTo) *
                             std::pow(2.0, (v.vibrato * wobble.sine(6.5) + drift) / 12);
        const double source = buzz.saw(pitch) + v.breath * noise.white();
        // The glide ends at 1 / 1.4, about 71% of the length. Without the clamp the formants would
        // run on past the second vowel.
        const double g = std::min(1.0, x * 1.4);
        const double a = f1.bandPass(source, v.from.f1 + (v.to.f1 - v.from.f1) * g, 6);
        const double b = f2.bandPass(source, v.from.f2 + (v.to.f2 - v.from.f2) * g, 9) * 0.6;
        const double c = f3.bandPass(source, v.from.f3 + (v.to.f3 - v.from.f3) * g, 12) * 0.35;
        return (a + b + c) * adsr(t, v.length * 0.75, 0.015, 0.2, 0.7, v.length * 0.1);
    });
}

Sound tick(double frequency, double length, uint64_t seed) {
    Oscillator tone;
    Noise noise(seed);
    OnePole filter;
    return render(length, [&](double t) {
        return tone.sine(frequency) * attackDecay(t, 0.0005, length * 0.25) +
               0.4 * filter.highPass(noise.white(), 4000) * attackDecay(t, 0.0002, 0.003);
    });
}

Sound beep() {
    Oscillator tone, overtone;
    return render(0.32, [&](double t) {
        // The smallest of full level, a 5 ms rise and a 10 ms fall that ends at 0.3 s. From there
        // the fall is negative, and the clamp to 0 below keeps the last 20 ms silent instead of
        // letting the tone return inverted.
        const double gate = std::min({1.0, t / 0.005, (0.3 - t) / 0.01});
        return std::max(gate, 0.0) * (0.8 * tone.sine(1046.5) + 0.2 * overtone.square(2093, 0.5) * 0.3);
    });
}

// A hum that rises as the special attack charges.
Sound charge() {
    Oscillator low, high, wobble;
    Filter filter;
    return render(1.3, [&](double t) {
        const double pitch = sweep(t, 1.1, 70, 330) * (1 + 0.01 * wobble.sine(9));
        // A ratio of 1.505 instead of a pure fifth of 1.5 leaves the harmonics slightly apart, so
        // the two tones beat against each other.
        const double raw = low.saw(pitch) + 0.6 * high.square(pitch * 1.505, 0.3);
        const double opened = filter.lowPass(raw, sweep(t, 1.1, 300, 5000), 3);
        return opened * std::min(1.0, t / 0.6) * std::min(1.0, (1.3 - t) / 0.12) * 0.7;
    });
}

Sound rocketLaunch() {
    Noise noise(41);
    Filter hiss;
    Oscillator rumble;
    OnePole rumbleFilter;
    Noise rumbleNoise(42);
    return render(1.2, [&](double t) {
        // Fades in over 0.15 s and out from 0.7 s. It is applied before the soft clip, so the
        // distortion eases off with the loudness.
        const double level = std::min(1.0, t / 0.15) * std::min(1.0, (1.2 - t) / 0.5);
        const double rising = hiss.bandPass(noise.white(), sweep(t, 1.0, 500, 4500), 1.2);
        const double low = rumbleFilter.lowPass(rumbleNoise.white(), 250) * 2 + 0.3 * rumble.sine(sweep(t, 1, 60, 90));
        return softClip((rising + low) * level * 1.5);
    });
}

struct Effect {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and carry their
    // settings as constants.
    Sound (*make)();
    double peak;
};

// The list is static because the jobs keep references to its entries after addSoundEffects has
// returned.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"sound/punch0.wav", [] { return thump({0.095, 160, 55, 2200, 300, 0.028, 0.9}, 1); }, 0.89},
        {"sound/punch1.wav", [] { return thump({0.2, 140, 40, 3500, 250, 0.055, 1.1}, 2, 1.2); }, 0.95},
        {"sound/bump.wav", [] { return thump({0.13, 95, 60, 500, 150, 0.04, 0.6}, 3); }, 0.8},
        {"sound/impact.wav", [] { return thump({0.4, 90, 32, 1800, 150, 0.11, 1.2}, 4, 0.6); }, 0.92},
        {"sound/whoosh.wav", [] { return whoosh(0.19, 500, 2600, 5); }, 0.8},
        {"sound/whoosh2.wav", [] { return whoosh(0.24, 350, 1800, 6); }, 0.8},
        {"sound/whoosh.mp3", [] { return whoosh(0.5, 250, 3200, 7); }, 0.9},
        {"sound/bomb.wav", [] { return blast(1.5, 0.35, 3000, 8); }, 0.95},
        {"sound/dynamite.mp3", [] { return blast(1.3, 0.28, 5000, 9, 3); }, 0.95},
        {"sound/explosion2.mp3", [] { return blast(2.2, 0.55, 2500, 10, 1.5); }, 0.95},
        {"sound/rocketLaunch.mp3", rocketLaunch, 0.85},
        {"sound/coin.wav", [] { return chime({{0, 987.8, 0.04}, {0.06, 1318.5, 0.18}}, 0.35, 0.5, 0.2); }, 0.6},
        {"sound/hpUp.wav",
         [] { return chime({{0, 523.3, 0.05}, {0.07, 659.3, 0.05}, {0.14, 784, 0.05}, {0.21, 1046.5, 0.25}}, 0.6, 0.25, 0.5); },
         0.6},
        {"sound/beep.mp3", beep, 0.6},
        // An enemy winding up: a short high ping, quieter than the blows it warns of.
        {"sound/tell.wav", [] { return chime({{0, 1568, 0.025}, {0.03, 2349.3, 0.07}}, 0.14, 0.5, 0.6); }, 0.45},
        {"sound/click.wav", [] { return tick(2200, 0.03, 12); }, 0.55},
        {"sound/click2.wav", [] { return tick(1400, 0.045, 13); }, 0.6},
        {"sound/charge.wav", charge, 0.8},
        {"sound/grunt.mp3", [] { return voice({0.28, 150, 95, uh, oh}, 14); }, 0.85},
        {"sound/grunt2.mp3", [] { return voice({0.2, 190, 125, eh, uh}, 15); }, 0.85},
        {"sound/scream.wav", [] { return voice({0.75, 470, 210, ah, uh, 0.6, 0.25}, 16); }, 0.85},
        {"sound/yellgroan.wav", [] { return voice({0.95, 330, 105, ah, oh, 0.4, 0.2}, 17); }, 0.85},
    };
    return list;
}

}  // namespace

void addSoundEffects(JobList& jobs) {
    for (const Effect& effect : effects()) {
        jobs.push_back({effect.name, 0.3, [&effect](const Context& context) {
                            Sound sound = effect.make();
                            // The peak is set on the full sound first; then the edges are faded
                            // over 4 ms, so that a sound cut off mid-swing doesn't click.
                            normalize(sound, effect.peak);
                            fadeEdges(sound, 0.004);
                            writeSound(context.out, effect.name, sound);
                        }});
    }
}

}  // namespace assetgen::content
