#pragma once
// Scoped test fixtures for the engine's file and sound tests: a temporary folder, that folder
// as the resource root, and a log kept off the console.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace ink::test {

// A fresh folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "ink-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    // Writes `content` to `name`, making its folders; returns the full path.
    std::string write(const std::string& name, const std::string& content) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// A temporary folder that FileUtils searches as its resource root while it lives.
class ResourceFolder : public TempFolder {
public:
    explicit ResourceFolder(std::vector<std::string> searchPaths = {""}) {
        files_.setResourceRoot(path().string());
        files_.setSearchPaths(std::move(searchPaths));
    }
    ~ResourceFolder() {
        files_.setResourceRoot(oldRoot_);
        files_.setSearchPaths(oldPaths_);
        files_.setWritablePath(oldWritable_);
    }

private:
    FileUtils& files_ = FileUtils::shared();
    const std::string oldRoot_ = files_.getResourceRoot();
    const std::vector<std::string> oldPaths_ = files_.getSearchPaths();
    const std::string oldWritable_ = files_.getWritablePath();
};

// Starts the log buffer empty and keeps its lines off stderr.
class QuietLog {
public:
    QuietLog() {
        LogBuffer::setEchoToStderr(false);
        LogBuffer::clear();
    }
    ~QuietLog() { LogBuffer::setEchoToStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace ink::test
