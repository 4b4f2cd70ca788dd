#pragma once
// Reading a file the player names or the game keeps, where anything may stand in its place:
// only a regular file is read. A pipe or a device would block the game or never end, and
// opening never blocks, whatever the path is.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ink {

struct FileReading {
    std::optional<std::string> contents;
    bool missing = false;  // there is no such file (then `problem` says so too)
    std::string problem;   // why there are no contents, in words
};

// The whole file, or as much of it as goes one byte past `maxBytes` (a caller that limits the
// size sees that it is larger).
FileReading readRegularFile(const std::filesystem::path& path, std::size_t maxBytes = std::string().max_size() - 1);

}  // namespace ink
