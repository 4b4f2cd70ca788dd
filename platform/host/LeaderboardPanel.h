#pragma once
// The desktop leaderboard on screen: the best classic and survival scores in two columns on a
// panel over the running scene. It is a popup: nothing behind it takes a tap or a key; a tap
// anywhere (a menu item covering the screen, so the keyboard and a gamepad reach it too) or the
// Back key closes it.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Layer.h"

class LeaderboardPanel : public ink::Layer {
public:
    using Scores = std::map<int, std::vector<std::int64_t>>;

    // Above the popups of the screens.
    static constexpr int kZOrder = 1100;
    // Rows shown per mode.
    static constexpr std::size_t kRows = 10;

    // Adds the panel to the running scene; false when no scene runs.
    static bool showOverRunningScene(const Scores& scores);

    static LeaderboardPanel* create(const Scores& scores);
    bool init(const Scores& scores);

    void close();

private:
    void addColumn(const Scores& scores, int mode, const char* heading, float x, float top);
};
