// The window as the last run left it: read from the preferences unless the command line says
// otherwise, stored back as the game closes, and a run in a real window that does both.

#include "platform/launch/RememberedWindow.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/IoTestHelpers.h"
#include "base/MemoryHost.h"
#include "platform/host/PreferenceFile.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopLaunch.h"

namespace {

using ink::Size;
using ink::Vec2;
using ink::WindowPlacement;

TEST(RememberedWindowTest, TheFirstRunOpensTwiceTheDesignSizeInTheMiddle) {
    MemoryHost host;
    const WindowPlacement placement = rememberedWindow(host, LaunchOptions{});
    EXPECT_EQ(placement.size, Size(960, 640));
    EXPECT_FALSE(placement.position);
    EXPECT_FALSE(placement.fullscreen);
}

TEST(RememberedWindowTest, WhatWasStoredOpensAgainAndTheCommandLineWins) {
    MemoryHost host;
    rememberWindow(host, WindowPlacement{{1200, 700}, Vec2(-300, 25), true});
    WindowPlacement placement = rememberedWindow(host, LaunchOptions{});
    EXPECT_EQ(placement.size, Size(1200, 700));
    ASSERT_TRUE(placement.position);
    EXPECT_EQ(*placement.position, Vec2(-300, 25)) << "a screen left of the main one";
    EXPECT_TRUE(placement.fullscreen);

    LaunchOptions options;
    options.windowWidth = 640;
    options.windowHeight = 480;
    placement = rememberedWindow(host, options);
    EXPECT_EQ(placement.size, Size(640, 480));
    EXPECT_EQ(*placement.position, Vec2(-300, 25));

    host.setBool("windowFullscreen", false);
    options.fullscreen = true;
    EXPECT_TRUE(rememberedWindow(host, options).fullscreen);
}

TEST(RememberedWindowTest, AStoredSizeNoWindowCanHaveIsLoggedAndGivesWayToTheFirstSize) {
    ink::test::QuietLog quiet;
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{0, 0}, Case{100, 600}, Case{800, 50}, Case{-5, 600}, Case{900000, 600}}) {
        ink::LogBuffer::clear();
        MemoryHost host;
        host.setInt("windowWidth", c.width);
        host.setInt("windowHeight", c.height);
        EXPECT_EQ(rememberedWindow(host, LaunchOptions{}).size, Size(960, 640)) << c.width << " x " << c.height;
        EXPECT_TRUE(ink::LogBuffer::contains("is no size for the window")) << c.width << " x " << c.height;
    }
    MemoryHost host;
    host.setString("windowWidth", "wide");  // not even a number: the width is missing
    host.setInt("windowHeight", 600);
    EXPECT_EQ(rememberedWindow(host, LaunchOptions{}).size, Size(960, 640));
}

// The real game in a real window (SDL's dummy video driver), stopped as a desktop stops it.
class RememberedWindowRunTest : public ::testing::Test {
protected:
    // Runs the game windowed until it has started, then asks it to stop; its preferences after.
    PreferenceValues runAndStop(const LaunchOptions& options) {
        const std::filesystem::path preferences = std::filesystem::path(options.dataDir) / "preferences.xml";
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(60);  // never outlive a test that failed to stop it
            std::_Exit(runDesktopGame(options));
        }
        // It has launched once the launch count is on disk.
        for (int wait = 0; wait < 600 && !std::filesystem::exists(preferences); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(::kill(child, SIGTERM), 0);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return readPreferenceFile(preferences);
    }

    LaunchOptions windowed() const {
        LaunchOptions options;
        options.dataDir = (folder.path() / "data").string();
        options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
        options.seed = 1;
        return options;
    }

    ink::test::QuietLog quiet;
    ink::test::TempFolder folder;
};

TEST_F(RememberedWindowRunTest, TheWindowIsStoredAsTheGameClosesAndOpensAsItWasLeft) {
    PreferenceValues stored = runAndStop(windowed());
    EXPECT_EQ(stored["windowWidth"], PreferenceValue(960));
    EXPECT_EQ(stored["windowHeight"], PreferenceValue(640));
    EXPECT_EQ(stored["windowFullscreen"], PreferenceValue(false));
    ASSERT_TRUE(stored.count("windowX") && stored.count("windowY"));

    // As a player would leave it: smaller, elsewhere, fullscreen.
    MemoryHost left;
    rememberWindow(left, WindowPlacement{{720, 480}, Vec2(12, 34), true});
    PreferenceValues values = stored;
    for (const auto& [key, value] : left.values()) values[key] = value;
    ASSERT_TRUE(writePreferenceFile(folder.path() / "data" / "preferences.xml", values));
    stored = runAndStop(windowed());
    EXPECT_EQ(stored["windowWidth"], PreferenceValue(720)) << "it opened at the size it was left at";
    EXPECT_EQ(stored["windowHeight"], PreferenceValue(480));
    EXPECT_EQ(stored["windowX"], PreferenceValue(12));
    EXPECT_EQ(stored["windowY"], PreferenceValue(34));
    EXPECT_EQ(stored["windowFullscreen"], PreferenceValue(true));
}

}  // namespace
