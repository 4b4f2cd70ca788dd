// The engine's process-wide objects at exit: whichever was made first, tearing them down
// touches nothing already gone (the sanitizers report it otherwise).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome runTeardownProgram(const std::string& order) {
    Outcome outcome;
    const std::string command = "'" STICKBRAWL_TEARDOWN_PROGRAM "' " + order + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, count);
    outcome.status = pclose(pipe);
    return outcome;
}

}  // namespace

TEST(TeardownOrder, ExitIsCleanWhateverWasMadeFirst) {
    for (const char* order : {"director-first", "pool-first"}) {
        SCOPED_TRACE(order);
        const Outcome outcome = runTeardownProgram(order);
        ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.output;
        EXPECT_EQ(WEXITSTATUS(outcome.status), 0) << outcome.output;
        EXPECT_EQ(outcome.output, "");
    }
}
