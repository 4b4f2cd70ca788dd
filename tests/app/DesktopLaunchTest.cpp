// The desktop game run as a player runs it, headless: what it says on standard error, its exit
// code, and how it ends when asked to stop. Runs that change process-wide limits or take
// signals go in a child process.
#include "platform/launch/DesktopLaunch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestHelpers.h"
#include "platform/host/DesktopHost.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole game through runDesktopGame and judges it by its exit code, its standard error
// and the files it leaves in the data folder. Runs that end by themselves happen in this process
// through runCapturingErrors. Those that need a limit, a signal or a second game beside them go
// through startChild and are collected with waitpid. The options built here are the common base,
// with a fixed seed, and each test changes only what it is about.
LaunchOptions headlessRun(const fs::path& dataDir, int frames = 2) {
    LaunchOptions options;
    options.headless = true;
    options.frames = frames;
    options.seed = 1;
    options.dataDir = dataDir.string();
    options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
    return options;
}

struct Outcome {
    // Neither of the codes the tests expect, 0 and 1, so an outcome that was never filled in
    // cannot pass.
    int exitCode = -1;
    std::string errors;
};

Outcome runCapturingErrors(const LaunchOptions& options) {
    testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.exitCode = runDesktopGame(options);
    outcome.errors = testing::internal::GetCapturedStderr();
    return outcome;
}

// A child process runs the game; `prepare` runs in it first.
template <class Prepare>
pid_t startChild(const LaunchOptions& options, int errorsTo, Prepare prepare) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);  // never outlive a test that failed to stop it
        ::dup2(errorsTo, STDERR_FILENO);
        // Runs after the fork, so a limit set here binds the child alone and not the test process.
        prepare();
        // _Exit skips exit handlers and static destructors, and keeps the child from returning
        // into its copy of the test.
        std::_Exit(runDesktopGame(options));
    }
    return child;
}

// What the child printed on the pipe's read end, to its end.
std::string readAll(int fd) {
    // read returns 0 only when every write end is closed, so the caller must close its own copy
    // first or this loop would never finish.
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

class DesktopLaunchTest : public testing::Test {
protected:
    // The FileUtils object is shared by the whole process, so its root is reset here and not
    // carried into the next test.
    void TearDown() override { ink::FileUtils::shared().setResourceRoot(""); }

    ink::test::QuietLog quietLog;
    ink::test::TempFolder folder;
};

TEST_F(DesktopLaunchTest, WhatCannotBeDoneIsSaidOnStandardErrorWithAFailingExitCode) {
    const fs::path aFile = folder.write("notAFolder", "text");
    // Each case spoils one option and keeps the rest of headlessRun, so the complaint can be tied
    // to that option. The lambdas are called on the spot to build their options.
    const struct {
        const char* name;
        LaunchOptions options;
        const char* complaint;
    } cases[] = {
        {"a data folder that is a file", headlessRun(aFile), "cannot be the data folder"},
        {"an unwritable screenshot",
         [&] {
             LaunchOptions options = headlessRun(folder.path() / "data");
             options.screenshot = (folder.path() / "no" / "such" / "folder.png").string();
             return options;
         }(),
         "could not write the screenshot"},
        {"no resources",
         [&] {
             LaunchOptions options = headlessRun(folder.path() / "data");
             options.resourcesDir = (folder.path() / "missing").string();
             return options;
         }(),
         "resource folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = runCapturingErrors(c.options);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.errors.find(c.complaint), std::string::npos) << outcome.errors;
    }

    // Uses the same data folder as two of the failing cases, which shows that the spoiled option
    // caused the failure and that the folder still works afterwards.
    const Outcome fine = runCapturingErrors(headlessRun(folder.path() / "data"));
    EXPECT_EQ(fine.exitCode, 0) << fine.errors;
}

// Under a file-size limit every save fails with EFBIG; the game plays on and says so at the end.
TEST_F(DesktopLaunchTest, SavesThatAllFailEndTheRunWithTheReason) {
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = startChild(headlessRun(folder.path() / "data", 30), errors[1], [] {
        // Soft and hard limit are both 64 bytes. A write beyond it also raises SIGXFSZ, which
        // kills a process by default, so the WIFEXITED check below shows that the game survives
        // the signal too.
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    ::close(errors[1]);
    // Read to the end before waitpid: a child that filled the pipe would block on writing while
    // the parent waited for it to exit.
    const std::string said = readAll(errors[0]);
    ::close(errors[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(said.find("could not save to"), std::string::npos) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
}

TEST_F(DesktopLaunchTest, AskedToStopItEndsCleanlyThroughTheExitSave) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A folder for each signal, such as "data15" for SIGTERM where that is 15. In a shared
        // one, the preferences.xml of the previous run would end the wait below at once.
        const fs::path data = folder.path() / ("data" + std::to_string(signal));
        // Far more frames than the test waits for, so the run ends because of the signal and not
        // by itself.
        LaunchOptions options = headlessRun(data, 1000000);
        options.stage = 1;
        const pid_t child = startChild(options, STDERR_FILENO, [] {});
        // The stage has begun once the slot is on disk.
        for (int wait = 0; wait < 600 && !fs::exists(data / "preferences.xml"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The loop above gives up after 600 waits of 50 ms, about 30 seconds, which is within the
        // child's 60-second alarm. This extra pause lets the game run on a little after the file
        // appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // By default each of these signals kills a process, so a normal exit shows that the game
        // handled it.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

// The bot on a data folder plays the game saved there, as its player would, and saves it.
TEST_F(DesktopLaunchTest, TheAutoplayerOnADataFolderGoesOnWithTheGameSavedThere) {
    const fs::path data = folder.path() / "data";
    // First and last stage get the same number, so autoplay(1, 0) plays stage 1 alone and
    // autoplay(0, 1) plays only survival map 1.
    const auto autoplay = [&](int stages, int survivalMap) {
        LaunchOptions options = headlessRun(data, 0);
        options.autoplayFirst = options.autoplayLast = stages;
        options.autoplaySurvival = survivalMap;
        return runCapturingErrors(options);
    };
    // Opens a new host on each call, so the values come from what the run left in the folder.
    const auto savedSlot = [&] {
        DesktopHost host(data);
        const std::string text = host.getString(DataManager::slotKey(0), "");
        // The RefPtr must take hold of the slot before the pool is drained, so that the slot
        // outlives the drain.
        const ink::RefPtr<CharacterData> slot = CharacterData::createWithXML(text, "the saved slot");
        ink::AutoreleasePool::shared().drain();
        return slot;
    };
    const Outcome campaign = autoplay(1, 0);
    ASSERT_EQ(campaign.exitCode, 0) << campaign.errors;
    ASSERT_TRUE(savedSlot()) << "the new game was saved in the folder";
    EXPECT_EQ(savedSlot()->levelsCompleted, 1);

    const Outcome survival = autoplay(0, 1);
    ASSERT_EQ(survival.exitCode, 0) << survival.errors;
    EXPECT_NE(survival.errors.find("survival map 1 with the game saved in " + data.string()), std::string::npos)
        << survival.errors;
    ASSERT_TRUE(savedSlot());
    // The count of 1 comes from the campaign run above, so it must still be there after survival.
    EXPECT_EQ(savedSlot()->levelsCompleted, 1) << "the saved hero played, not a new game";
    EXPECT_GT(savedSlot()->survivalScore, 0) << "and its result was saved";
}

// While one game plays on a data folder, a second one, or the bot, is turned away with the
// reason before it reads or writes anything there.
TEST_F(DesktopLaunchTest, ASecondGameOnTheDataFolderIsTurnedAwayWithTheReason) {
    const fs::path data = folder.path() / "data";
    LaunchOptions first = headlessRun(data, 1000000);
    first.stage = 1;
    const pid_t child = startChild(first, STDERR_FILENO, [] {});
    for (int wait = 0; wait < 600 && !fs::exists(data / "preferences.xml"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If the wait ran out, the folder might not be taken yet and the checks below would mislead,
    // so the test stops here.
    ASSERT_TRUE(fs::exists(data / "preferences.xml"));
    LaunchOptions bot = headlessRun(data, 0);
    bot.autoplayFirst = bot.autoplayLast = 1;
    for (const LaunchOptions& second : {headlessRun(data), bot}) {
        SCOPED_TRACE(second.autoplays() ? "the bot" : "a game");
        const Outcome refused = runCapturingErrors(second);
        EXPECT_EQ(refused.exitCode, 1);
        // The message must name the process that holds the folder, which is the pid fork returned
        // for the first game.
        EXPECT_NE(refused.errors.find("stickbrawl: another Stickbrawl (process " + std::to_string(child) +
                                      ") is playing on the data folder " + data.string()),
                  std::string::npos)
            << refused.errors;
    }
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    // The first game must be gone before the last run, which needs the folder free.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(runCapturingErrors(headlessRun(data)).exitCode, 0) << "the folder is free once the first game ends";
}

}  // namespace
