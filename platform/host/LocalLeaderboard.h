#pragma once
// The desktop stand-in for an online leaderboard: the best scores of each mode, best first,
// kept in an XML file that is rewritten atomically whenever a score enters it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

class LocalLeaderboard {
public:
    // Reads `path` when it exists; keeps at most `capacity` scores per mode.
    LocalLeaderboard(std::filesystem::path path, std::size_t capacity);

    // Keeps `score` when it ranks among the best of `mode`.
    void submit(int mode, std::int64_t score);

    // Scores by mode, best first; a mode without scores is absent.
    const std::map<int, std::vector<std::int64_t>>& bestScores() const { return scores_; }

private:
    void load();
    void save() const;

    std::filesystem::path path_;
    std::size_t capacity_;
    std::map<int, std::vector<std::int64_t>> scores_;
};
