#pragma once
// An in-memory host for tests and tools: preferences in a map, and every activity call
// recorded so a test can check what the game asked the host to do.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/PreferenceHost.h"

class MemoryHost : public PreferenceHost {
public:
    struct ScoreReport {
        int mode;
        std::int64_t score;
        bool operator==(const ScoreReport&) const = default;
    };

    explicit MemoryHost(PreferenceValues initial = {}) : PreferenceHost(std::move(initial)) {}

    void updateTopScoreLeaderboard(int mode, std::int64_t score) override;
    void showLeaderBoard() override { ++leaderboardViews_; }
    void showFBPage() override { ++socialPageOpens_; }
    void showAppPage() override { ++storePageOpens_; }
    void showKeyboard(bool shown) override { keyboardShown_ = shown; }

    const std::vector<ScoreReport>& scoreReports() const { return scoreReports_; }
    int leaderboardViews() const { return leaderboardViews_; }
    int socialPageOpens() const { return socialPageOpens_; }
    int storePageOpens() const { return storePageOpens_; }
    bool keyboardShown() const { return keyboardShown_; }

private:
    std::vector<ScoreReport> scoreReports_;
    int leaderboardViews_ = 0;
    int socialPageOpens_ = 0;
    int storePageOpens_ = 0;
    bool keyboardShown_ = false;
};
