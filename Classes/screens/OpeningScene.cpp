/*
 * Tells the opening as a chain of captions over four stacked pictures. init() starts it, and in
 * each beat one picture's timeline carries the callback to the next, until showHero() ends in
 * exitScene() and the stage selection. Captions run on timelines of their own, so picture and
 * caption of a beat must add up to the same time.
 */
#include "screens/OpeningScene.h"

#include "engine/actions/Action.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/StageSelect.h"

using namespace ink;

Scene* OpeningScene::scene() {
    Scene* scene = Scene::create();
    if (OpeningScene* layer = create()) scene->addChild(layer);
    return scene;
}

OpeningScene* OpeningScene::create() { return createAutoreleased<OpeningScene>(); }

bool OpeningScene::init() {
    if (!Layer::init()) return false;
    normalCity = addPicture("images/opening/city_normal.jpg", -1);
    evilCity = addPicture("images/opening/city_evil.jpg", -2);
    evil = addPicture("images/opening/evil.jpg", 1);
    heroPicture = addPicture("images/opening/hero.jpg", 2);
    initStory("sound/opening.mp3");
    showCaption("Once there was a small city...", {fadeIn(1)}, [this] { showNormalCity(); });
    return true;
}

void OpeningScene::showNormalCity() {
    normalCity->runAction(timeline({fadeIn(1), hold(2), fadeOut(1)}, [this] { showEvil(); }));
    // 3 + 1 seconds match the picture's 1 + 2 + 1, so the caption is gone when showEvil() sets the
    // next one.
    caption->runAction(timeline({hold(3), fadeOut(1)}));
}

void OpeningScene::showEvil() {
    showCaption("One day,\nan evil came to the city. ", {fadeIn(1), hold(3), fadeOut(1)});
    evil->runAction(timeline({hold(1), fadeIn(1), hold(2), fadeOut(1)}, [this] { showEvilCity(); }));
}

void OpeningScene::showEvilCity() {
    // The normal city stands in front of the evil one. It fades out during the fourth second,
    // uncovering the evil city that has been fully shown since the second one.
    normalCity->runAction(timeline({fadeIn(1), hold(2), fadeOut(1)}));
    evilCity->runAction(timeline({hold(1), fadeIn(1), hold(4), fadeOut(1)}, [this] { showHero(); }));
    showCaption("He has taken the city\nwith his evil force.", {fadeIn(1), hold(5), fadeOut(1)});
}

void OpeningScene::showHero() {
    // 1 + 1 + 2 + 1 seconds, the same 5 as the caption's, so the scene leaves once both have
    // faded.
    heroPicture->runAction(timeline({hold(1), fadeIn(1), hold(2), fadeOut(1)}, [this] { exitScene(this); }));
    showCaption("You, as a hero,\nmust rescue the city.", {fadeIn(1), hold(3), fadeOut(1)});
}

void OpeningScene::exitScene(Ref*) { leaveStep(StageSelect::scene); }

bool OpeningScene::decreaseMusicVolume() { return lowerMusicVolume(kMusicFadeStep); }
