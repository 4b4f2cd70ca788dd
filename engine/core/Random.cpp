/*
 * Serves random numbers from an optional generator: while it is empty, draws go to arc4random;
 * once seeded or restored, they step its four words. Saving copies those words, so later draws
 * leave the saved state alone.
 */
#include "engine/core/Random.h"

#include <cstdlib>
#include <optional>

namespace ink {
namespace {

// xoshiro128** : small, fast, and the same sequence on every platform for a given seed.
struct Xoshiro128 {
    RandomState s;

    explicit Xoshiro128(const RandomState& state) : s(state) {}

    explicit Xoshiro128(std::uint32_t seed) {
        // splitmix32 spreads a small seed over the whole state.
        for (auto& word : s) {
            seed += 0x9e3779b9u;
            std::uint32_t z = seed;
            z = (z ^ (z >> 16)) * 0x85ebca6bu;
            z = (z ^ (z >> 13)) * 0xc2b2ae35u;
            word = z ^ (z >> 16);
        }
    }

    // k must stay within 1 to 31, since shifting 32 bits by 32 is undefined; the callers pass 7
    // and 11.
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t next() {
        const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
        // Read before s[1] changes below. Later steps use words mixed by earlier ones, so moving
        // this line after them would alter the sequence a seed gives.
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};

std::optional<Xoshiro128>& seeded() {
    static std::optional<Xoshiro128> generator;
    return generator;
}

}  // namespace

std::uint32_t randomU32() {
    auto& generator = seeded();
    return generator ? generator->next() : arc4random();
}

void seedRandom(std::uint32_t seed) { seeded().emplace(seed); }

void useSystemRandom() { seeded().reset(); }

std::optional<RandomState> randomState() {
    const auto& generator = seeded();
    if (!generator) return std::nullopt;
    return generator->s;
}

void restoreRandom(const RandomState& state) {
    if (state == RandomState{}) seedRandom(0);
    else seeded().emplace(state);
}

}  // namespace ink
