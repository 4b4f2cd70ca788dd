/*
 * Turns each printf-style call into one string, prints it to stderr if the switches allow, and
 * keeps it in a bounded queue either way. log() and debug() differ only in the flag they pass to
 * record(). Queue and switches share one static state, built on first use.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace ink {
namespace {

struct LogState {
    std::deque<std::string> lines;
    bool echo = true;
    bool verbose = false;
};

LogState& state() {
    static LogState s;
    return s;
}

void record(bool debug, const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it gets a copy and args stays fresh for the real write.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The extra byte is for the terminator: "abc" has length 3 and needs a limit of 4, or its last
    // letter is cut.
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    LogState& s = state();
    if (s.echo && (!debug || s.verbose)) std::fprintf(stderr, "%s\n", line.c_str());
    s.lines.push_back(std::move(line));
    if (s.lines.size() > LogBuffer::kCapacity) s.lines.pop_front();
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(false, format, args);
    va_end(args);
}

void debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(true, format, args);
    va_end(args);
}

void setVerbose(bool verbose) { state().verbose = verbose; }

std::vector<std::string> LogBuffer::lines() {
    return {state().lines.begin(), state().lines.end()};
}

bool LogBuffer::contains(const std::string& fragment) {
    for (const auto& line : state().lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void LogBuffer::clear() { state().lines.clear(); }

void LogBuffer::setEchoToStderr(bool echo) { state().echo = echo; }

}  // namespace ink
