#pragma once
// How many CPUs this process may run on: its affinity mask, which a container, a CI runner or
// `taskset` narrows, not the machine's count. At least 1.

#include <sched.h>

#include <thread>

namespace ink {

inline unsigned usableCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

}  // namespace ink
