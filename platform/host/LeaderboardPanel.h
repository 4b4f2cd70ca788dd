#pragma once
// The desktop leaderboard on screen: columns of best scores on a panel over the running scene,
// under a line that says whose boards they are: the online boards (the player's own place
// marked) or this computer's, marked "OFFLINE". It is a popup: nothing behind it takes a tap or
// a key; a tap anywhere (a menu item covering the screen, so the keyboard and a gamepad reach it
// too) or the Back key closes it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

struct LeaderboardView {
    struct Row {
        int rank = 0;
        std::string name;  // empty on this computer's board
        std::int64_t score = 0;
        bool own = false;
    };
    struct Column {
        std::string heading;
        std::vector<Row> rows;  // best first
        std::optional<Row> own;  // the player's place when it is below the rows shown
    };
    std::string status;  // "ONLINE AS ANN", "OFFLINE: BEST SCORES ON THIS COMPUTER"
    bool online = false;
    std::vector<Column> columns;  // two or three
    std::string note;  // the last run's verdict, runs waiting to be sent; may be empty

    // This computer's best scores by mode (0 classic, 1 survival), best first.
    static LeaderboardView local(const std::map<int, std::vector<std::int64_t>>& scores, std::string status);
};

class LeaderboardPanel : public ink::Layer {
public:
    // Above the popups of the screens.
    static constexpr int kZOrder = 1100;
    // Rows shown per column.
    static constexpr std::size_t kRows = 10;

    // Adds the panel to the running scene; false when no scene runs.
    static bool showOverRunningScene(const LeaderboardView& view);

    static LeaderboardPanel* create(const LeaderboardView& view);
    bool init(const LeaderboardView& view);

    void close();

private:
    void addColumn(const LeaderboardView::Column& column, float x, float halfWidth, float top);
};
