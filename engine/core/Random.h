#pragma once
// The game's one source of randomness: uniform unsigned 32-bit numbers. The system's
// arc4random by default; a seeded generator makes tests and replays repeatable.

#include <cstdint>

namespace ink {

std::uint32_t randomU32();
// Switches to a deterministic generator seeded with `seed`.
void seedRandom(std::uint32_t seed);
// Back to the system source.
void useSystemRandom();

}  // namespace ink
