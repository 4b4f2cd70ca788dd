/*
 * Resolves names to paths, reads whole files and replaces files on disk. Both readers go through
 * readWhole(), which asks fullPathForFilename() for the path, so the resource root and search
 * paths must be set before relative names can be found. A failed lookup, open or read is logged
 * there and comes back as nullopt. Writing uses neither the root nor the search paths:
 * writeStringToFile() takes its path as given.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"

namespace ink {
namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

// Kept absolute: full paths handed out must name the same file whatever the working folder,
// and a loader that resolves a full path again must not stack the root twice.
void FileUtils::setResourceRoot(const std::string& root) {
    std::error_code error;
    resourceRoot_ = root.empty() ? root : std::filesystem::absolute(root, error).lexically_normal().string();
    // With no absolute form to be had, the root is kept as it was passed in.
    if (error) resourceRoot_ = root;
}

bool FileUtils::resourceRootExists() const {
    std::error_code error;
    // An empty path names no folder, so an empty root is tested as "." instead.
    return fs::is_directory(resourceRoot_.empty() ? fs::path(".") : fs::path(resourceRoot_), error);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = path; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // Existence is not checked here, so a non-empty result for an absolute name does not prove
    // there is a file.
    if (fs::path(name).is_absolute()) return name;
    for (const std::string& folder : searchPaths_) {
        // With root "/game", folder "images" and name "a.png" the candidate is
        // "/game/images/a.png"; an absolute folder skips the root.
        const fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(resourceRoot_) / folder;
        const fs::path candidate = (base / name).lexically_normal();
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    std::error_code error;
    // The second check matters for absolute names, which the lookup hands back untested.
    return !path.empty() && fs::is_regular_file(path, error);
}

std::optional<std::string> FileUtils::readWhole(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("%s: file not found in the search paths", name.c_str());
        return std::nullopt;
    }
    // The deleter closes the file on each return path below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        log("%s: cannot open (%s)", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string content;
    char buffer[64 * 1024];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) content.append(buffer, count);
    // fread() returns 0 both at the end and on an error; only ferror() tells a complete file from
    // a truncated one. An empty file gives an empty string, not nullopt.
    if (std::ferror(file.get())) {
        log("%s: read failed (%s)", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    return content;
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& name) const {
    auto content = readWhole(name);
    if (!content) return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const { return readWhole(name); }

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) {
    const fs::path target(path);
    std::error_code error;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    // Being in the same folder keeps the rename within one file system, where it replaces the
    // target in one step.
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("%s: cannot write (%s)", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    // A write may take only part of the data: if 60 of 100 bytes go out, the next round starts at
    // byte 60 with 40 left. An interrupted call is simply repeated.
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    log("%s: write failed (%s); the old file is unchanged", path.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace ink
