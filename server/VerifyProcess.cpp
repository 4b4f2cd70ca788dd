#include "server/VerifyProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include "app/GameVersion.h"
#include "replay/ReplayFile.h"
#include "server/Resimulation.h"

namespace {

// What a child process printed and how it ended.
struct ChildResult {
    std::string output;
    int status = 0;
    bool timedOut = false;
    std::string problem;  // it could not be started
};

ChildResult notStarted() { return ChildResult{{}, 0, false, std::strerror(errno)}; }

void closeBoth(int pipe[2]) {
    ::close(pipe[0]);
    ::close(pipe[1]);
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reserves terabytes of shadow address space up front: an address-space
// limit would stop every child at its start. Sanitized builds are for tests, which run no
// replay built to exhaust memory.
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif

// Runs this program with `arguments`, `input` on its standard input.
ChildResult runChild(const std::vector<std::string>& arguments, const std::string& input, const VerifyLimits& limits) {
    ChildResult result;
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return notStarted();
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        closeBoth(toChild);
        return notStarted();
    }
    std::vector<char*> argv;
    std::vector<std::string> owned = arguments;
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const rlimit cpu{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1)};
    const rlimit memory{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};

    const pid_t child = ::fork();
    if (child < 0) {
        closeBoth(toChild);
        closeBoth(fromChild);
        return notStarted();
    }
    if (child == 0) {
        // Only calls that are safe between fork and exec in a threaded program.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (kLimitAddressSpace) ::setrlimit(RLIMIT_AS, &memory);
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        // The game's log lines: a worker serves many runs, and the verdict says what counts.
        if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);

    // The replay is at most a megabyte: written whole while the child reads it.
    std::size_t written = 0;
    ::signal(SIGPIPE, SIG_IGN);
    while (written < input.size()) {
        const ssize_t n = ::write(toChild[1], input.data() + written, input.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += std::size_t(n);
    }
    ::close(toChild[1]);

    const auto deadline = std::chrono::steady_clock::now() + limits.deadline;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            result.timedOut = true;
            break;
        }
        pollfd readable{fromChild[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, std::size_t(n));
    }
    ::close(fromChild[0]);
    while (::waitpid(child, &result.status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

Verdict verdictOf(const ChildResult& child, const VerifyLimits& limits) {
    if (!child.problem.empty()) return Verdict::refused("the server could not start a re-simulation: " + child.problem);
    if (child.timedOut)
        return Verdict::refused("the re-simulation ran past its " + std::to_string(limits.deadline.count()) +
                                " seconds");
    if (WIFSIGNALED(child.status)) {
        const int signal = WTERMSIG(child.status);
        if (signal == SIGXCPU || signal == SIGKILL)
            return Verdict::refused("the re-simulation went over its " + std::to_string(limits.cpuSeconds) +
                                    " seconds of CPU time");
        return Verdict::refused(std::string("the re-simulation crashed (") + strsignal(signal) + ")");
    }
    // The verdict is the child's last line.
    std::string last = child.output;
    while (!last.empty() && last.back() == '\n') last.pop_back();
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    if (std::optional<Verdict> verdict = verdictFromJson(last)) return *verdict;
    return Verdict::refused("the re-simulation ended without a verdict (exit code " +
                            std::to_string(WEXITSTATUS(child.status)) + "; out of memory?)");
}

Verdict verifyAt(float width, const std::string& replayText, const std::string& resourcesDir,
                 const VerifyLimits& limits) {
    const std::vector<std::string> arguments{"stickbrawl-server", "--verify", "--width", std::to_string(int(width)),
                                             "--resources", resourcesDir};
    return verdictOf(runChild(arguments, replayText, limits), limits);
}

}  // namespace

Verdict verifyInChildProcess(const std::string& replayText, const std::string& resourcesDir,
                             const VerifyLimits& limits) {
    // A file that says its screen plays there and nowhere else; one that cannot be read is
    // refused by the child with the reader's reason.
    const ReplayReading reading = readReplay(replayText, gameVersion());
    if (reading.replay && reading.replay->screen) return verifyAt(reading.replay->screen->width, replayText, resourcesDir, limits);
    Verdict narrow = verifyAt(480, replayText, resourcesDir, limits);
    if (!narrow.divergedAt) return narrow;
    Verdict wide = verifyAt(568, replayText, resourcesDir, limits);
    if (!wide.divergedAt) return wide;
    return *wide.divergedAt > *narrow.divergedAt ? wide : narrow;
}

int runVerifyChild(float designWidth, const std::string& resourcesDir) {
    std::string text;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) text.append(buffer, n);
    // The game logs to standard error; standard output carries only the verdict.
    const Verdict verdict = resimulate(text, designWidth, resourcesDir);
    std::cout << toJson(verdict).dump() << std::endl;
    return 0;
}
