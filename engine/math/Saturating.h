#pragma once
// Counters the game keeps for years (coins, scores, launches) stop at the largest value their
// type holds instead of wrapping round to a negative one.

#include <limits>
#include <type_traits>

namespace ink {

template <class Int>
constexpr Int saturatingAdd(Int a, Int b) {
    static_assert(std::is_integral_v<Int>);
    Int sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace ink
