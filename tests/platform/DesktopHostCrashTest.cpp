#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/IoTestHelpers.h"
#include "platform/host/DesktopHost.h"

namespace {

constexpr int kKeys = 4;
constexpr int kRounds = 200;

std::string keyName(int index) { return "slot" + std::to_string(index); }

// Large enough that a write takes a while and a torn one cannot pass for a whole one.
std::string payload(int generation) {
    return std::string(8 * 1024, static_cast<char>('a' + generation % 26)) + "#" + std::to_string(generation);
}

// The generation a value was written by, or -1 when it is not a whole payload.
int generationOf(const std::string& value) {
    const auto mark = value.rfind('#');
    if (mark == std::string::npos) return -1;
    const int generation = std::atoi(value.c_str() + mark + 1);
    return value == payload(generation) ? generation : -1;
}

DesktopHostSettings quietSettings() {
    DesktopHostSettings settings;
    settings.urlOpener = "";
    return settings;
}

// Says on `started` when its first save is on disk, so the parent's kill always lands while
// saves are going on, however slow the machine is.
[[noreturn]] void writeForever(const std::filesystem::path& folder, int fromGeneration, int started) {
    ::alarm(10);  // never outlive a parent that failed to kill
    DesktopHost host(folder, quietSettings());
    for (int generation = fromGeneration;; ++generation)
        for (int key = 0; key < kKeys; ++key) {
            host.setString(keyName(key), payload(generation));
            if (started >= 0) {
                [[maybe_unused]] const auto said = ::write(started, "w", 1);
                ::close(started);
                started = -1;
            }
        }
}

// Every setter writes the whole file, so what a kill may leave is the state after some
// setter: keys up to some index hold generation g, the rest g - 1. Anything else is a torn file.
TEST(DesktopHostCrash, AKillAtAnyMomentLeavesTheWholeOldOrTheWholeNewFile) {
    const ink::test::QuietLog quietLog;
    const ink::test::TempFolder folder;
    {
        DesktopHost host(folder.path(), quietSettings());
        for (int key = 0; key < kKeys; ++key) host.setString(keyName(key), payload(0));
    }

    std::mt19937 random(20240611);
    int generation = 0;
    int advances = 0;
    for (int round = 0; round < kRounds; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(started[0]);
            writeForever(folder.path(), generation + 1, started[1]);
        }
        ::close(started[1]);
        char word = 0;
        ASSERT_EQ(::read(started[0], &word, 1), 1) << "the writer never saved";
        ::close(started[0]);

        // Somewhere in the saves that follow the first.
        ::usleep(std::uniform_int_distribution<unsigned>(0, 5'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";

        ink::LogBuffer::clear();
        DesktopHost host(folder.path(), quietSettings());
        ASSERT_TRUE(ink::LogBuffer::lines().empty()) << "round " << round << ": " << ink::LogBuffer::lines().front();
        ASSERT_EQ(host.values().size(), static_cast<std::size_t>(kKeys)) << "round " << round;
        const int first = generationOf(host.getString(keyName(0), ""));
        ASSERT_GE(first, generation) << "round " << round;
        for (int key = 0; key < kKeys; ++key) {
            const int seen = generationOf(host.getString(keyName(key), ""));
            const int previous = key == 0 ? first : generationOf(host.getString(keyName(key - 1), ""));
            ASSERT_TRUE(seen == previous || (seen == first - 1 && previous == first))
                << "round " << round << ": " << keyName(key) << " holds generation " << seen << " after " << previous;
        }
        if (first > generation) ++advances;
        generation = first;
        // Finish the generation the kill interrupted, so the next writer starts from a whole one.
        for (int key = 1; key < kKeys; ++key)
            if (generationOf(host.getString(keyName(key), "")) != generation) host.setString(keyName(key), payload(generation));
    }
    // Every writer saved at least once before its kill.
    EXPECT_EQ(advances, kRounds);
}

}  // namespace
