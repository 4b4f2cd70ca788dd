#pragma once
// The screen between the title and the stage select: the two heroes in a carousel, each with a
// save slot of its own, named with what its slot holds. It opens on the hero played last. Load
// continues the centred hero's slot; New starts it again, after a warning when it holds data,
// with the difficulty the player picks; BACK (or the Back key) returns to the title.

#include "engine/scene/Layer.h"

namespace ink {
class Ref;
class Scene;
}  // namespace ink
class VmScrollLayerButton;

class SelectCharacterScene : public ink::Layer {
public:
    // Children and items by tag.
    static constexpr int kNewTag = 0;
    static constexpr int kLoadTag = 1;
    static constexpr int kMenuTag = 2;
    static constexpr int kWarningTag = 3;
    static constexpr int kEasyTag = 4;
    static constexpr int kMediumTag = 5;
    static constexpr int kHardTag = 6;
    static constexpr int kScrollLayerTag = 7;
    static constexpr int kCloseTag = 8;
    static constexpr int kDifficultyFrameTag = 9;
    static constexpr int kPartnerSignTag = 10;
    static constexpr int kBackTag = 12;
    static constexpr int kHeroInfoTag = 11;
    static constexpr float kDifficultyDelay = 0.01f;

    static ink::Scene* scene();
    static SelectCharacterScene* create();
    bool init() override;

    void onActive(VmScrollLayerButton* button);
    // A press of the second player's: they join, to play the hero the first player does not
    // choose, from their own slot; a sign says so.
    void secondPlayerJoins();
    void btnClicked(ink::Ref* sender);
    void startNewGame();
    void hideWarning();
    void difficultyClicked(ink::Ref* sender);
    // Back to the title (an open warning or difficulty frame answers Back itself: "NO", close).
    void keyBackClicked() override;

    void setupMenuBtn();
    void setupScrollLayer();
    void selectDifficulty();
    void showWarning();
    // Switches the New/Load menu and the carousel on or off, as a popup comes and goes.
    void enableMenu(bool enabled);

    int getSelectedHero() const { return selectedHero; }
    // The centred hero's name and what its slot holds (level, stage, stars), at the lower left.
    void showHeroInfo();

protected:
    ~SelectCharacterScene() override = default;

private:
    void closeDifficultyFrame();
    void showPartnerSign();
    void backToTitle();
    // Remembers the hero the player goes on with, for the next visit.
    void choose();

    int selectedHero = 0;
};
