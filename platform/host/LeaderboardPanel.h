#pragma once
// The desktop leaderboard on screen: the best classic and survival scores in two columns on a
// panel over the running scene. While it shows, the menus, sliders and Back key handlers behind
// it are switched off; a tap anywhere (a menu item covering the screen, so the keyboard and a
// gamepad reach it too) or the Back key closes it and switches them on again.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

namespace ink {
class Menu;
class Slider;
}  // namespace ink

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
    void keyBackClicked() override { close(); }

private:
    void addColumn(const Scores& scores, int mode, const char* heading, float x, float top);
    void switchOffWhatIsBehind(ink::Node* node);

    // What was switched off when the panel came up, to be switched on again.
    std::vector<ink::RefPtr<ink::Menu>> menusBehind_;
    std::vector<ink::RefPtr<ink::Slider>> slidersBehind_;
    std::vector<ink::RefPtr<ink::Layer>> backKeyLayersBehind_;
};
