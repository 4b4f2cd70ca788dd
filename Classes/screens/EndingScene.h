#pragma once
// The story after the last stage: the evil defeated, the city restored, and the credits rolling
// up over the peaceful city. It leads back to the title screen.

#include "screens/StoryLayer.h"

class EndingScene : public StoryLayer {
public:
    // Of the music, per step of the fade-out: the ending fades out more slowly.
    static constexpr float kMusicFadeStep = 0.06f;
    static constexpr float kCreditRollSeconds = 20;

    static ink::Scene* scene();
    static EndingScene* create();
    bool init() override;

    // The timeline, each beat calling the next.
    void showHero();
    void showNormalCity();
    void showEndingCredit();
    // "SKIP" and the end of the credits.
    void returnToMain(ink::Ref* sender);
    bool decreaseMusicVolume() override;

    // The credits of `text` (credit.txt's) as they roll, before they start: below the screen's
    // bottom edge. Null when the credits' font cannot be read.
    static ink::LabelBMFont* creditRoll(const std::string& text);
    // The rolling credits once they have started; null before.
    ink::LabelBMFont* getCredits() const { return credits; }

protected:
    void leave() override { returnToMain(this); }

private:
    ink::Sprite* normalCity = nullptr;  // children, owned through the tree
    ink::Sprite* evilCity = nullptr;
    ink::Sprite* endingPicture = nullptr;
    ink::LabelBMFont* credits = nullptr;
};
