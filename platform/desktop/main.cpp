/*
 * Turns the command line into one of three outcomes: an error on stderr, a text on stdout, or a
 * running game whose result becomes the program's exit status. Parsing comes first, so a bad
 * option, help and version end before any game is started. Only a real start settles where the
 * content lies, and a folder given as an option goes before the one worked out here.
 */
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopLaunch.h"
#include "app/ControlBindings.h"
#include "app/GameVersion.h"
#include "engine/core/Log.h"

namespace {

// An installed game finds its content where the install put it, relative to the program
// (<prefix>/share/stickbrawl/resources beside <prefix>/bin/stickbrawl), so a package can go
// under any prefix; a game run from its build folder uses the build's.
std::string defaultResourcesDir() {
    std::error_code error;
    // The link names the running program itself, so the result depends neither on the current
    // folder nor on how the program was called.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            program.parent_path() / STICKBRAWL_INSTALLED_RESOURCES_FROM_BIN;
        if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    }
    return STICKBRAWL_RESOURCES_DIR;
}

void printHelp() {
    std::fputs(commandLineUsage().c_str(), stdout);
    std::printf("\n%s", commandLineFacts().c_str());
    for (const auto& [group, heading] : {std::pair{ControlGroup::Stage, "Stage controls"},
                                         std::pair{ControlGroup::Menus, "Menu controls"}}) {
        std::printf("\n%s (keys by their place on a US keyboard, gamepad), by default:\n", heading);
        for (const std::string& line : ControlBindings::describeDefaults(group)) std::printf("  %s\n", line.c_str());
    }
    std::puts("\nOPTIONS > CONTROLS on the title screen rebinds them.");
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed = parseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stickbrawl: %s\n\n%s", parsed.error.c_str(), commandLineUsage().c_str());
        // Status 2 sets a refused command line apart from help and version, which end with 0.
        return 2;
    }
    if (parsed.options.help) {
        printHelp();
        return 0;
    }
    if (parsed.options.version) {
        std::printf("stickbrawl %s\n", gameVersion());
        return 0;
    }
    ink::setVerbose(parsed.options.verbose);
    LaunchOptions options = parsed.options;
    if (options.resourcesDir.empty()) options.resourcesDir = defaultResourcesDir();
    return runDesktopGame(options);
}
