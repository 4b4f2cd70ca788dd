#pragma once
// The game's one source of randomness: uniform unsigned 32-bit numbers. The system's
// arc4random by default; a seeded generator makes tests and replays repeatable.

#include <array>
#include <cstdint>
#include <optional>

namespace ink {

std::uint32_t randomU32();
// Switches to a deterministic generator seeded with `seed`.
void seedRandom(std::uint32_t seed);
// Back to the system source.
void useSystemRandom();

// Where the deterministic generator stands: restoring it later continues the very sequence
// from there (a replay starts its stage where the recording started it).
using RandomState = std::array<std::uint32_t, 4>;
// Nothing while the system source serves.
std::optional<RandomState> randomState();
// Switches to the deterministic generator, standing at `state`. A state of all zeros would
// give only zeros; it is seeded with 0 instead.
void restoreRandom(const RandomState& state);

}  // namespace ink
