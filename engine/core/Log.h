#pragma once
// Formatted logging to stderr, mirrored into a ring buffer so tests can read what was said.

#include <cstddef>
#include <string>
#include <vector>

namespace ink {

// printf-style; one call is one line (a trailing newline is added, not expected).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line for developers (counters, focus changes): kept in the buffer like any other, but
// written to stderr only when verbose.
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setVerbose(bool verbose);

class LogBuffer {
public:
    static constexpr std::size_t kCapacity = 512;

    // The most recent lines, oldest first.
    static std::vector<std::string> lines();
    static bool contains(const std::string& fragment);
    static void clear();
    // Tests silence stderr to keep their output readable; the buffer still records.
    static void setEchoToStderr(bool echo);
};

}  // namespace ink
