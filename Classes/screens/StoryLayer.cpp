/*
 * Supplies the shared machinery of a picture story. initStory() prepares the caption, the skip
 * button and the music; pictures and caption both start transparent and are driven by action
 * sequences that timeline() builds from short lists of steps. Leaving is a loop spread over time:
 * leave(), supplied by the subclass, is called again on a timer until the music is quiet, and only
 * then does the scene change.
 */
#include "screens/StoryLayer.h"

#include <vector>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/MainMenu.h"
#include "stage/ImageSprite.h"

using namespace ink;

namespace {

constexpr const char* kLeaveKey = "leave";
constexpr const char* kSkipImage = "images/btnSkip.png";
constexpr int kCaptionZ = 3;
constexpr int kSkipZ = 10;

}  // namespace

bool StoryLayer::initStory(const std::string& music) {
    const Size win = Director::shared().getWinSize();
    caption = LabelBMFont::create("", "images/impact_30.fnt", TextAlignment::Center);
    caption->setAnchorPoint({0.5f, 0});
    caption->setPosition(win.width / 2, 30);
    caption->setOpacity(0);
    addChild(caption, kCaptionZ);

    // A button of the game's as large as a thumb, where a click a little off the word still counts.
    auto* skipButton = MenuItemImage::create(kSkipImage, kSkipImage, [this](Ref*) { leave(); });
    skipButton->setTag(kSkipTag);
    skipButton->setAnchorPoint({1, 1});
    skipButton->setPosition(win.width - 10, win.height - 10);
    Menu* menu = Menu::create({skipButton});
    menu->setPosition(0, 0);
    addChild(menu, kSkipZ);
    setKeypadEnabled(true);

    AudioEngine& audio = AudioEngine::shared();
    // Set before playback starts, so the first notes do not sound at the previous volume.
    audio.setBackgroundMusicVolume(DataManager::sharedManager()->musicVolume * MainMenu::kMenuMusicScale);
    audio.playBackgroundMusic(music, true);
    return true;
}

Sprite* StoryLayer::addPicture(const std::string& file, int zOrder) {
    const Size win = Director::shared().getWinSize();
    Sprite* picture = imageSprite(file);
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setOpacity(0);
    addChild(picture, zOrder);
    return picture;
}

// Fade in for 1 second, hold for 2 and fade out for 1, with a `then`, gives four actions lasting 4
// seconds in all. An empty `then` adds no action, because calling an empty std::function throws.
FiniteTimeAction* StoryLayer::timeline(std::initializer_list<Step> steps, std::function<void()> then) {
    std::vector<FiniteTimeAction*> parts;
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::FadeIn: parts.push_back(FadeIn::create(step.seconds)); break;
            case Step::Kind::Hold: parts.push_back(DelayTime::create(step.seconds)); break;
            case Step::Kind::FadeOut: parts.push_back(FadeOut::create(step.seconds)); break;
        }
    }
    if (then) parts.push_back(CallFunc::create(std::move(then)));
    return Sequence::create(parts);
}

void StoryLayer::showCaption(const std::string& text, std::initializer_list<Step> steps, std::function<void()> then) {
    caption->setString(text);
    caption->runAction(timeline(steps, std::move(then)));
}

void StoryLayer::leaveStep(Scene* (*next)()) {
    // Drops the step still waiting, so an extra call replaces it and does not start a second
    // timer.
    unschedule(kLeaveKey);
    if (decreaseMusicVolume()) {
        AudioEngine::shared().stopBackgroundMusic();
        // The next scene is built only here, once the fade has ended.
        Director::shared().replaceScene(next());
        return;
    }
    schedule([this](float) { leave(); }, kFadeStepInterval, kLeaveKey);
}

// Quiet is reported one call after it is reached: with a step of 0.1, a volume of 0.25 goes to
// 0.15, then to 0.05, and the third call returns true.
bool StoryLayer::lowerMusicVolume(float step) {
    AudioEngine& audio = AudioEngine::shared();
    const float volume = audio.getBackgroundMusicVolume();
    if (volume < kQuietVolume) return true;
    audio.setBackgroundMusicVolume(volume - step);
    return false;
}
