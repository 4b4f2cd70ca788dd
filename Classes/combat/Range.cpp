#include "combat/Range.h"

#include <cstdint>

namespace {

// In 64 bits, so that ranges near the ends of int cannot overflow.
bool holds(Range range, std::int64_t value) {
    return range.location <= value && value < std::int64_t{range.location} + range.length;
}

std::int64_t last(Range range) { return std::int64_t{range.location} + range.length - 1; }

}  // namespace

bool rangesIntersect(Range a, Range b) {
    return holds(a, last(b)) || holds(a, b.location) || holds(b, last(a)) || holds(b, a.location);
}
