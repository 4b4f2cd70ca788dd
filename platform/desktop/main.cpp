/*
 * Turns the command line into launch options and runs the game, with exit status 2 for a bad
 * command line and 0 after the help text.
 */
#include <cstdio>

#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopLaunch.h"
#include "stage/DesktopControls.h"

namespace {

void printHelp() {
    std::fputs(commandLineUsage().c_str(), stdout);
    std::puts("\nStage controls (keys, gamepad):");
    for (const std::string& line : DesktopControls::describeBindings()) std::printf("  %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed = parseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stickbrawl: %s\n\n%s", parsed.error.c_str(), commandLineUsage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        printHelp();
        return 0;
    }
    LaunchOptions options = parsed.options;
    // An empty folder means none was given, so the path fixed at build time stands in for it.
    if (options.resourcesDir.empty()) options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
    return runDesktopGame(options);
}
