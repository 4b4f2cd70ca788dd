#pragma once
// A private folder for the fuzzers that read files, under $TMPDIR: made once per process,
// emptied before each input, removed when the process exits normally (libFuzzer's own end of a
// timed run skips that, so ./check points TMPDIR at a folder it clears); and the few file
// helpers they share.

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "stickbrawl-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return made;
}

inline void emptyFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry.path());
}

inline void writeFile(const std::filesystem::path& path, std::string_view contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(contents.data(), std::streamsize(contents.size()));
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

inline std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// A file the host found unreadable is moved aside whole: one copy, byte for byte the input,
// and nothing left under the old name. Aborts otherwise; true when the file was set aside.
inline bool setAsideWhole(const std::filesystem::path& file, std::string_view input) {
    const auto aside = filesStartingWith(file.filename().string() + ".broken-");
    if (aside.empty()) return false;
    if (aside.size() != 1 || readFile(aside.front()) != input || std::filesystem::exists(file)) std::abort();
    return true;
}

}  // namespace fuzz
