#pragma once
// The title screen: the title art with its fire, the play, options, social-page and
// leaderboard buttons sliding in, the title music, and two overlays: the options panel with
// the music and sound-effect volumes, and the exit confirmation the Back key brings up.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace ink {
class Menu;
class Scene;
}  // namespace ink

class MainMenu : public ink::Layer {
public:
    // Children of the layer.
    static constexpr int kMenuTag = 0;
    static constexpr int kOptionsPanelTag = 3;
    static constexpr int kExitPanelTag = 6;
    // Buttons of the main menu.
    static constexpr int kPlayTag = 1;
    static constexpr int kOptionsTag = 2;
    // Sliders of the options panel.
    static constexpr int kMusicSliderTag = 4;
    static constexpr int kEffectsSliderTag = 5;

    static ink::Scene* scene();
    static MainMenu* create();
    // The pictures the title shows from its first frame (resource names or full paths), to
    // decode ahead of it.
    static std::vector<std::string> firstPictures();
    bool init() override;

    void btnClicked(ink::Ref* sender);
    void openFBPage(ink::Ref* sender);
    void showLeaderBoard(ink::Ref* sender);

    void showOptionMenu();
    void hideOptionMenu(ink::Ref* sender);
    void sliderCallback(ink::Ref* sender);
    // The music volume in menus is the stored one scaled down (see kMenuMusicScale).
    void adjustMusicVolume(float music, float effects);

    void showExitConfirmation();
    void cancelExit();
    void exitGame();

    // Goes back from the controls page, else closes the options, else asks whether to quit,
    // else takes the question back.
    void keyBackClicked() override;

    bool isConfirmingExit() const { return confirmingExit; }
    float getMusicVolume() const { return musicVolume; }
    float getSfxVolume() const { return sfxVolume; }

    // Menus play their music at this share of the stored volume.
    static constexpr float kMenuMusicScale = 0.6f;

private:
    void addButtons();
    void addFire(ink::Vec2 origin);
    ink::Menu* mainMenu() const;
    void addVolumeSlider(ink::Node* panel, int tag, float value, float y);

    bool confirmingExit = false;
    float musicVolume = 1;
    float sfxVolume = 1;
};
