#pragma once
// A clean world for the data store: an empty in-memory host, the fixtures folder as the only
// resource folder, a legacy settings file of the test's own, and a quiet log to read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "base/MemoryHost.h"

class DataTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_TEST_DATA_DIR "/fixtures");
        ink::FileUtils::shared().setSearchPaths({""});
        std::filesystem::remove(legacyPath);
        ink::UserDefault::shared().setFilePath(legacyPath);
        HostBridge::install(&host);
    }

    void TearDown() override {
        ink::AutoreleasePool::shared().drain();
        HostBridge::install(nullptr);
        ink::UserDefault::shared().setFilePath("");
        std::filesystem::remove(legacyPath);
        ink::FileUtils::shared().setResourceRoot("");
        ink::LogBuffer::setEchoToStderr(true);
    }

    MemoryHost host;
    const std::string legacyPath =
        (std::filesystem::temp_directory_path() / ("legacySettings" + std::to_string(getpid()) + ".xml")).string();
};
