/*
 * Opens a path without blocking, checks what was opened, then reads it in chunks up to the limit.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ink {

FileReading readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReading reading;
    // O_NONBLOCK lets a pipe with no writer open at once, so the type check below can turn it
    // away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        reading.missing = errno == ENOENT;
        reading.problem = reading.missing ? "no such file" : std::strerror(errno);
        return reading;
    }
    const auto fail = [&](std::string reason) {
        reading.problem = std::move(reason);
        ::close(fd);
        return reading;
    };
    struct stat status {};
    // Asking the descriptor rather than the path means the file checked is the file read.
    if (::fstat(fd, &status) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return fail("it is a folder");
    if (!S_ISREG(status.st_mode)) return fail("it is not a regular file");
    std::string contents;
    char chunk[1 << 16];
    while (contents.size() <= maxBytes) {
        // With maxBytes 10 at most 11 bytes are requested in total, and holding 11 ends the loop.
        const std::size_t wanted = std::min(sizeof chunk, maxBytes + 1 - contents.size());
        const ssize_t got = ::read(fd, chunk, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) break;
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    reading.contents = std::move(contents);
    return reading;
}

}  // namespace ink
