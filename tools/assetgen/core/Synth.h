#pragma once

#include <algorithm>
#include <cmath>

#include "core/Rng.h"
#include "core/Sound.h"

// Building blocks for synthesised sound: oscillators, noise, filters and envelopes, each
// stepped one sample at a time.
namespace assetgen::synth {

inline constexpr double dt = 1.0 / sampleRate;
inline constexpr double tau = 2 * M_PI;

inline double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// A phase from 0 to 1 advanced by a frequency that may change every sample.
class Phase {
public:
    double step(double frequency) {
        const double now = phase_;
        phase_ += frequency * dt;
        phase_ -= std::floor(phase_);
        return now;
    }
    double increment(double frequency) const { return frequency * dt; }

private:
    double phase_ = 0;
};

// Band-limited edges (polyBLEP) keep square and saw voices free of aliasing whistles.
inline double blep(double t, double step) {
    if (t < step) {
        t /= step;
        return t + t - t * t - 1;
    }
    if (t > 1 - step) {
        t = (t - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

class Oscillator {
public:
    double sine(double frequency) { return std::sin(tau * phase_.step(frequency)); }
    double triangle(double frequency) {
        const double p = phase_.step(frequency);
        return 4 * std::abs(p - 0.5) - 1;
    }
    double saw(double frequency) {
        const double step = phase_.increment(frequency);
        const double p = phase_.step(frequency);
        return 2 * p - 1 - blep(p, step);
    }
    double square(double frequency, double duty = 0.5) {
        const double step = phase_.increment(frequency);
        const double p = phase_.step(frequency);
        double shifted = p + 1 - duty;
        shifted -= std::floor(shifted);
        return (p < duty ? 1.0 : -1.0) + blep(p, step) - blep(shifted, step);
    }

private:
    Phase phase_;
};

class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    double white() { return rng_.uniform(-1, 1); }

private:
    Rng rng_;
};

// Simple one-pole smoothing low-pass; cutoff in Hz.
class OnePole {
public:
    double lowPass(double input, double cutoff) {
        const double a = 1 - std::exp(-tau * cutoff * dt);
        state_ += a * (input - state_);
        return state_;
    }
    double highPass(double input, double cutoff) { return input - lowPass(input, cutoff); }

private:
    double state_ = 0;
};

// A state-variable filter: resonant low-, band- and high-pass from one structure.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out step(double input, double cutoff, double resonance = 0.7) {
        const double f = 2 * std::sin(M_PI * std::min(cutoff, sampleRate * 0.2) * dt);
        const double damping = 1 / std::max(resonance, 0.5);
        low_ += f * band_;
        const double high = input - low_ - damping * band_;
        band_ += f * high;
        return {low_, band_, high};
    }
    double lowPass(double input, double cutoff, double resonance = 0.7) { return step(input, cutoff, resonance).low; }
    double bandPass(double input, double cutoff, double resonance = 2) { return step(input, cutoff, resonance).band; }
    double highPass(double input, double cutoff, double resonance = 0.7) { return step(input, cutoff, resonance).high; }

private:
    double low_ = 0, band_ = 0;
};

// Envelope shapes over time t in seconds.
inline double attackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
inline double adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    double level;
    if (t < attack) level = t / attack;
    else level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    if (t > length) level *= std::exp(-(t - length) / release);
    return level;
}
// Sweeps from `from` to `to` exponentially over `seconds`, then holds.
inline double sweep(double t, double seconds, double from, double to) {
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

inline double softClip(double x) { return std::tanh(x); }

}  // namespace assetgen::synth
