#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace assetgen {

// The resource folder being written. Jobs on several threads write through it; it remembers
// every file so that files a previous run wrote and this run no longer makes are removed.
class Output {
public:
    explicit Output(std::filesystem::path root);

    // Full path for a resource name such as "images/hero.png"; creates its folder.
    std::filesystem::path claim(std::string_view name);
    void writeText(std::string_view name, std::string_view text);
    void writeBytes(std::string_view name, const void* data, size_t size);
    void copyFile(std::string_view name, const std::filesystem::path& source);

    // Removes what the last run made and this one did not, then records this run's files.
    void finish();
    size_t fileCount() const;

private:
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::set<std::string> written_;
};

// Reads a whole file, or throws naming the file.
std::string readTextFile(const std::filesystem::path& path);

}  // namespace assetgen
