#pragma once
// Many seeds' runs at once: each in a process of its own (the game keeps its state in
// process-wide singletons), at most `jobs` at a time, so a measurement over two hundred seeds
// takes minutes and leaves the machine's other cores alone.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Runs `work(seed, out)` in a child process for every seed; what it writes to `out` (lines)
// comes back by seed. A child that fails leaves its seed with the lines it wrote before.
std::map<std::uint32_t, std::vector<std::string>> runSeeds(const std::vector<std::uint32_t>& seeds, int jobs,
                                                           const std::function<void(std::uint32_t, std::FILE*)>& work);
