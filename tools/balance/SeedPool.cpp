/*
 * Runs the work for each seed in a forked child and carries its output back through a pipe. The
 * parent loop starts a child or, with no place free or no seed left, waits for one to end; until
 * then, running links the process id to its seed and the pipe's read end. Results are ordered by
 * seed, whatever order the children end in.
 */
#include "SeedPool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Reads to the end of the pipe, which comes once no process holds its write end. Text after the
// last newline is dropped: "a\nb" gives just "a". The caller closes fd.
std::vector<std::string> linesOf(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

struct Child {
    std::uint32_t seed;
    int fd;
};

}  // namespace

std::map<std::uint32_t, std::vector<std::string>> runSeeds(const std::vector<std::uint32_t>& seeds, int jobs,
                                                           const std::function<void(std::uint32_t, std::FILE*)>& work) {
    std::map<std::uint32_t, std::vector<std::string>> results;
    std::map<pid_t, Child> running;
    const auto collect = [&](pid_t pid) {
        const auto child = running.find(pid);
        if (child == running.end()) return;
        results[child->second.seed] = linesOf(child->second.fd);
        close(child->second.fd);
        running.erase(child);
    };
    // A fork copies unwritten stdio text, so the buffers are emptied first to keep a child from
    // writing it again.
    std::fflush(stdout);
    std::fflush(stderr);
    for (std::size_t next = 0; next < seeds.size() || !running.empty();) {
        if (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            int ends[2];
            if (pipe(ends) != 0) {
                std::perror("balance_run: pipe");
                std::exit(1);
            }
            const std::uint32_t seed = seeds[next++];
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("balance_run: fork");
                std::exit(1);
            }
            if (pid == 0) {
                close(ends[0]);
                // The game's own chatter stays out of the report; stall reports still reach stderr.
                const int quiet = open("/dev/null", O_WRONLY);
                if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
                std::FILE* out = fdopen(ends[1], "w");
                work(seed, out);
                // Closing flushes the lines into the pipe; it has to come first, as _exit flushes
                // nothing.
                std::fclose(out);
                _exit(0);
            }
            // If the parent kept this write end, linesOf would wait for ever. Closing it before
            // the next fork also keeps it out of later children.
            close(ends[1]);
            running[pid] = {seed, ends[0]};
            continue;
        }
        // A child's lines are read once it has ended: it writes a few kilobytes, well inside a
        // pipe's buffer, so it never waits for the reading.
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        collect(done);
    }
    return results;
}
