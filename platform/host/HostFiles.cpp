/*
 * Replaces files in one step, so that an interrupted save leaves the old contents or the new and
 * not a mix, and reads XML files back. A save goes to a temporary file beside its target, is
 * synced, and is then renamed over it; what an interruption leaves behind is found later by the
 * same name pattern. A file that cannot be used is renamed rather than deleted, and the caller
 * gets false.
 */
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
#include "engine/io/RegularFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp-";

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // One call may take only part of the data: if 4 of 10 bytes go out, the next round offers
        // the other 6. A signal that comes before any byte is written just repeats the round.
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
        // The check and the rename are one step, so an earlier broken copy is not overwritten; a
        // taken name is tried again with -2, then -3. Any other error ends the search, with errno
        // left for the caller to log.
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

// Where a save to `path` lands: a symbolic link is followed (a chain of them too) to the file
// it names, so the link stays a link and its target is what is updated.
fs::path saveTarget(const fs::path& path) {
    constexpr int kMostLinks = 40;  // as the system's own limit on a chain of them
    fs::path target = path;
    std::error_code error;
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(fs::symlink_status(target, error)); ++hop) {
        const fs::path named = fs::read_symlink(target, error);
        if (error) break;
        target = named.is_absolute() ? named : target.parent_path() / named;
    }
    return target;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view contents, std::string* problem) {
    const fs::path target = saveTarget(path);
    // In the target's own folder, because a rename cannot cross file systems. mkstemp fills in the
    // six X's.
    std::string temporary = target.string() + std::string(kTemporarySuffix) + "XXXXXX";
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
        // close may change errno, so the reason is kept first.
        const int error = errno;
        ::close(fd);
        return failWritten(error);
    }
    if (::close(fd) != 0) return failWritten(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failWritten(errno);
    syncFolder(target.parent_path());
    return true;
}

bool writeXmlFile(const fs::path& path, const tinyxml2::XMLPrinter& printer, std::string* problem) {
    // CStrSize counts the closing null, which must not reach the file.
    return writeFileAtomically(
        path, std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)), problem);
}

// Goes by name alone, so it would also take the file of a save under way: call it only while
// holding the folder's lock.
void removeStaleTemporaries(const fs::path& path) {
    const fs::path target = saveTarget(path);
    const std::string prefix = target.filename().string() + std::string(kTemporarySuffix);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
    }
}

bool loadXmlFile(const fs::path& path, const char* rootName, tinyxml2::XMLDocument& document) {
    const ink::FileReading reading = ink::readRegularFile(path);
    const std::optional<std::string>& contents = reading.contents;
    if (!contents) {
        // A missing file is no fault, as on a first start: nothing is moved or logged here.
        if (!reading.missing) setAsideBroken(path, reading.problem);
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
