#pragma once
// Finds and reads the game's files. Relative names are looked up in the search paths in
// order; each relative search path hangs off the resource root. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ink {

class FileUtils {
public:
    static FileUtils& shared();

    // The folder relative search paths start from; "" is the working directory.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    // Whether the root (the working folder when there is none) is a folder that exists.
    bool resourceRootExists() const;
    // Folders searched in order; "" is the resource root itself. Defaults to {""}.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // An absolute name comes back unchanged; a relative one as the first existing file in the
    // search paths, or "" when none holds it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file, or nothing (with a log line naming the file) when it cannot be read.
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Where the engine keeps what it writes; "" is the working directory.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }
    // Replaces `path` whole or not at all: writes a sibling temporary file, flushes it to disk
    // and renames it over the old one. False, with a log line, on failure.
    static bool writeStringToFile(const std::string& content, const std::string& path);

private:
    FileUtils() = default;
    std::optional<std::string> readWhole(const std::string& name) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_{""};
    std::string writablePath_;
};

}  // namespace ink
