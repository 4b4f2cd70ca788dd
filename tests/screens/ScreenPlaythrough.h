#pragma once
// The title and story screens played headless at both design widths (the test's parameter):
// the game launched as a player starts it, or straight into a scene, with helpers to find what
// the running scene shows.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "platform/launch/MenuFinger.h"
#include "screens/MainMenu.h"
#include "support/GamePlaythrough.h"


// The "YES" or "NO" of the title's exit question, when it is shown.
inline ink::Node* exitAnswer(const std::string& text) {
    MainMenu* title = runningLayer<MainMenu>();
    ink::Node* panel = title ? title->getChildByTag(MainMenu::kExitPanelTag) : nullptr;
    if (!panel) return nullptr;
    for (ink::Node* child : panel->getChildren())
        if (dynamic_cast<ink::Menu*>(child))
            for (ink::Node* item : child->getChildren())
                if (static_cast<ink::MenuItemLabel*>(item)->getLabel()->getString() == text) return item;
    return nullptr;
}

class ScreenPlaythrough : public GamePlaythrough, public ::testing::WithParamInterface<float> {
protected:
    static constexpr int kSecond = 60;

    ScreenPlaythrough() : GamePlaythrough({GetParam(), 320}) {}

    float width() const { return GetParam(); }
    // "<name>-480" or "<name>-568".
    std::string shotName(const std::string& name) const { return name + "-" + std::to_string(int(width())); }

    // Launches the game as the player does (the title screen first), or into `first`.
    void launch(std::function<ink::Scene*()> first = {}) {
        if (first) app.setFirstScene(std::move(first));
        ASSERT_TRUE(app.launch(backend));
        frame();
        ASSERT_EQ(ink::Director::shared().getWinSize().width, width());
    }

    // Launches as the player does and waits on the title until every button has slid in.
    MainMenu* launchToTitle() {
        launch();
        frames(kSecond);
        return runningLayer<MainMenu>();
    }

    float musicVolume() const { return ink::AudioEngine::shared().getBackgroundMusicVolume(); }
    int timesPlayed(const std::string& effect) const {
        int count = 0;
        for (const std::string& path : audio->playedEffects())
            if (path.ends_with(effect)) ++count;
        return count;
    }
};

inline std::string widthName(const ::testing::TestParamInfo<float>& info) {
    return "w" + std::to_string(int(info.param));
}
