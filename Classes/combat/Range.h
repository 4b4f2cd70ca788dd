#pragma once
// A run of integers: location to location + length - 1. Height bands of attacks and the
// distance bands and chance slices of the behavior trees are measured with it.

struct Range {
    int location = 0;
    int length = 0;
    constexpr bool operator==(const Range&) const = default;
};

// True when either range has its first or its last integer inside the other. An empty range
// still has its location as "first" and location - 1 as "last", so it meets a range holding
// either of them.
bool rangesIntersect(Range a, Range b);
