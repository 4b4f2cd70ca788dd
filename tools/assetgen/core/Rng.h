#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// A small seeded generator (SplitMix64): the same seed gives the same content on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Seeds from a name, so each generated file has a stream of its own.
    explicit Rng(std::string_view name) : state_(0x9e3779b97f4a7c15ULL) {
        for (char c : name) state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double low, double high) { return low + (high - low) * unit(); }
    // Uniform integer in [0, count).
    int below(int count) { return static_cast<int>(next() % static_cast<uint64_t>(count)); }
    bool chance(double probability) { return unit() < probability; }

private:
    uint64_t state_;
};

}  // namespace assetgen
