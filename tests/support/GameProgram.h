#pragma once
// Runs of the game's own program, as a player starts it: its exit code and what it wrote.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game with `arguments`, its output kept in `folder`; `environment` goes before the
// program on the shell's command line (e.g. "env -u DISPLAY").
inline GameRun runGame(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                       const std::string& environment = "") {
    std::string command = environment + (environment.empty() ? "" : " ") + STICKBRAWL_GAME_PROGRAM;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    const std::filesystem::path out = folder / "out.txt", err = folder / "err.txt";
    const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out), readWholeFile(err)};
}

}  // namespace test_support
