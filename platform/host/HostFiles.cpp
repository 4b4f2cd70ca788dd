#include "platform/host/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Timestamp.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp-";

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is harmless.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames `path` to a name no file has yet; gives that name, or nothing with errno set.
std::optional<fs::path> moveAside(const fs::path& path) {
    const std::string base = path.string() + ".broken-" + ink::localTimestamp();
    for (int attempt = 1;; ++attempt) {
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return fs::path(candidate);
        if (errno != EEXIST) return std::nullopt;
    }
}

void setAsideBroken(const fs::path& path, const std::string& problem) {
    if (const auto aside = moveAside(path)) {
        ink::log("%s is unreadable (%s); moved it to %s and starting from defaults", path.c_str(), problem.c_str(),
                 aside->c_str());
    } else {
        ink::log("%s is unreadable (%s) and could not be moved aside (%s); starting from defaults", path.c_str(),
                 problem.c_str(), std::strerror(errno));
    }
}

// The whole file; or nothing, with the reason in `problem` (empty when there is no file).
// Only a regular file is read: a pipe or a device in its place would block start-up or never
// end. Opening never blocks, whatever the file is.
std::optional<std::string> readWholeFile(const fs::path& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT) problem = std::strerror(errno);
        return std::nullopt;
    }
    const auto fail = [&](std::string reason) {
        problem = std::move(reason);
        ::close(fd);
        return std::nullopt;
    };
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return fail(S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
    std::string contents;
    char chunk[1 << 16];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view contents, std::string* problem) {
    std::string temporary = path.string() + std::string(kTemporarySuffix) + "XXXXXX";
    const auto fail = [&](int error) {
        ink::log("Could not save %s: %s", path.c_str(), std::strerror(error));
        if (problem) *problem = std::strerror(error);
        return false;
    };
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(errno);
    const auto failWritten = [&](int error) {
        ::unlink(temporary.c_str());
        return fail(error);
    };
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failWritten(error);
    }
    if (::close(fd) != 0) return failWritten(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failWritten(errno);
    syncFolder(path.parent_path());
    return true;
}

bool writeXmlFile(const fs::path& path, const tinyxml2::XMLPrinter& printer, std::string* problem) {
    return writeFileAtomically(
        path, std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)), problem);
}

void removeStaleTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
    }
}

bool loadXmlFile(const fs::path& path, const char* rootName, tinyxml2::XMLDocument& document) {
    std::string problem;
    const auto contents = readWholeFile(path, problem);
    if (!contents) {
        if (!problem.empty()) setAsideBroken(path, problem);
        return false;
    }
    if (document.Parse(contents->data(), contents->size()) != tinyxml2::XML_SUCCESS) {
        setAsideBroken(path, document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), rootName) != 0) {
        setAsideBroken(path, std::string("its root element is not <") + rootName + ">");
        return false;
    }
    return true;
}
