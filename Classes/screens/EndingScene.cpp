/*
 * Tells the ending as a chain of timed beats over three stacked pictures. init() adds the
 * pictures, starts the story with its music and shows the first caption, whose callback starts
 * showHero(). From there one chosen timeline of each beat carries the callback that starts the
 * next. The other timelines of a beat just run beside it, so a change to one length has to be
 * matched in the others.
 */
#include "screens/EndingScene.h"

#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/MainMenu.h"

using namespace ink;

namespace {

constexpr int kCreditsZ = 5;
constexpr float kCreditsScale = 0.8f;

}  // namespace

Scene* EndingScene::scene() {
    Scene* scene = Scene::create();
    if (EndingScene* layer = create()) scene->addChild(layer);
    return scene;
}

EndingScene* EndingScene::create() { return createAutoreleased<EndingScene>(); }

bool EndingScene::init() {
    if (!Layer::init()) return false;
    normalCity = addPicture("images/opening/city_normal.jpg", -2);
    evilCity = addPicture("images/opening/city_evil.jpg", -1);
    endingPicture = addPicture("images/opening/ending.png", 0);
    initStory("sound/ending.mp3");
    showCaption("Finally you defeated the evil.", {fadeIn(1)}, [this] { showHero(); });
    return true;
}

void EndingScene::showHero() {
    evilCity->runAction(timeline({fadeIn(1), hold(2)}, [this] { showNormalCity(); }));
    // It stands behind the evil city, so it comes in only after that one's 1 second fade, ready
    // for showNormalCity() to uncover it.
    normalCity->runAction(timeline({hold(1), fadeIn(0.2f)}));
    endingPicture->runAction(timeline({fadeIn(0.5f), hold(2.5f)}));
    caption->runAction(timeline({hold(2), fadeOut(1)}));
}

void EndingScene::showNormalCity() {
    showCaption("And you bring back\nthe peace to the city", {fadeIn(1), hold(2), fadeOut(3)},
                [this] { showEndingCredit(); });
    evilCity->runAction(timeline({hold(1), fadeOut(1)}));
    // 5.5 + 0.5 seconds end together with the caption's 1 + 2 + 3, whose callback starts the
    // credits.
    endingPicture->runAction(timeline({hold(5.5f), fadeOut(0.5f)}));
}

LabelBMFont* EndingScene::creditRoll(const std::string& text) {
    LabelBMFont* roll = LabelBMFont::create(text, "images/impact_18.fnt", TextAlignment::Center);
    if (!roll) return nullptr;
    roll->setAnchorPoint({0, 0});
    roll->setScale(kCreditsScale);
    roll->setPosition(10, -roll->getBoundingBox().size.height);
    return roll;
}

void EndingScene::showEndingCredit() {
    // Without the file (or its font) there is nothing to roll, and the ending still returns to
    // the title on time.
    credits = creditRoll(FileUtils::shared().getStringFromFile("credit.txt").value_or(""));
    if (credits) {
        addChild(credits, kCreditsZ);
        credits->runAction(MoveTo::create(kCreditRollSeconds, {0, Director::shared().getWinSize().height}));
    }
    // The 21 seconds leave one after the roll's 20 (kCreditRollSeconds); a longer roll needs a
    // longer hold here, or the scene leaves while it still moves.
    normalCity->runAction(timeline({hold(21), fadeOut(1)}, [this] { returnToMain(this); }));
}

void EndingScene::returnToMain(Ref*) { leaveStep(MainMenu::scene); }

bool EndingScene::decreaseMusicVolume() { return lowerMusicVolume(kMusicFadeStep); }
