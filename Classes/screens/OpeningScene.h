#pragma once
// The story before a new game: a small city at peace, the evil arriving, the city taken, the
// hero. It leads on to the stage select.

#include "screens/StoryLayer.h"

class OpeningScene : public StoryLayer {
public:
    // Of the music, per step of the fade-out.
    static constexpr float kMusicFadeStep = 0.1f;

    static ink::Scene* scene();
    static OpeningScene* create();
    bool init() override;

    // The timeline, each beat calling the next.
    void showNormalCity();
    void showEvil();
    void showEvilCity();
    void showHero();
    // "SKIP" and the end of the story.
    void exitScene(ink::Ref* sender);
    bool decreaseMusicVolume() override;

protected:
    void leave() override { exitScene(this); }

private:
    ink::Sprite* normalCity = nullptr;  // children, owned through the tree
    ink::Sprite* evilCity = nullptr;
    ink::Sprite* evil = nullptr;
    ink::Sprite* heroPicture = nullptr;
};
