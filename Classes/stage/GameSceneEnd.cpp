// Leaving play: the pause button and menu with the Back key, the score counters every landed
// hit moves, and the end panel, which rates a cleared stage, pays its reward, records the
// progress and reports the score, or offers a retry (with the survival result) after a death.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/math/Saturating.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "base/HostBridge.h"
#include "screens/EndingScene.h"
#include "screens/MainMenu.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "screens/UpgradeParts.h"
#include "stage/GameScene.h"
#include "stage/ImageSprite.h"
#include "stage/LoadingScene.h"
#include "stage/StageWatcher.h"

using ink::Director;
using ink::Sprite;
using ink::Vec2;

namespace {

constexpr const char* kMenuFont = "images/impact_30.fnt";
constexpr const char* kRowFont = "images/impact_18.fnt";
constexpr float kMenuSpacing = 35;
constexpr float kRowSpacing = 21;
constexpr float kRowFadeTime = 0.3f;
constexpr float kRowDelay = 0.3f;
// Equals three steps of kRowDelay, so the stars start one step after the third rating row. A
// fourth rating row would need this raised to keep that order.
constexpr float kStarsDelay = 0.9f;
// The longest gap between two air hits that still continues an air combo; a gap of exactly this
// length continues it too.
constexpr float kAirComboWindow = 1.5f;
// The ratings' total a second and a third star take.
constexpr int kTwoStarTotal = 2000;
constexpr int kThreeStarTotal = 2500;
// Between the panel's title and its first row.
constexpr float kStarRuleY = 163;
const ink::Color3B kRecordColor{255, 240, 0};

ink::Scene* stageSelectScene() { return StageSelect::scene(); }
ink::Scene* skillUpgradeScene() { return SkillUpgrade::scene(); }
ink::Scene* endingScene() { return EndingScene::scene(); }

// Caps only the upper end. A value below the int range would still go through the cast unchecked.
int clampToInt(std::int64_t value) { return static_cast<int>(std::min<std::int64_t>(value, INT_MAX)); }

// The node has to start at opacity 0, as callers here set it; otherwise it would stand in full
// view during the delay and only then fade in.
ink::FiniteTimeAction* fadeInAfter(float delay, float fadeTime) {
    return ink::Sequence::create(ink::DelayTime::create(delay), ink::FadeIn::create(fadeTime));
}

}  // namespace

// --- pause ---

void GameScene::restartScene() {
    Director::shared().replaceScene(LoadingScene::scene(level, mode));
}

// Builds the pause button, frame and menu once. The frame and menu start hidden, and showPauseMenu
// and resumeFromPause only switch them on and off, so state such as item positions lasts from one
// pause to the next.
void GameScene::setupPauseMenu() {
    const float w = winSize.width, h = winSize.height;
    pauseLayer = ink::Layer::create();
    hudLayer->getParent()->addChild(pauseLayer, hudLayer->getZOrder());

    const char* pauseImage = "images/btnPause.png";
    auto* pauseButton =
        ink::MenuItemImage::create(pauseImage, pauseImage, [this](ink::Ref* sender) { pauseButtonClicked(sender); });
    ink::Menu* buttonMenu = ink::Menu::create({pauseButton});
    buttonMenu->setPosition(0, 0);
    if (pauseButton) {
        pauseButton->setAnchorPoint({1, 1});
        pauseButton->setPosition(w - 10, h - 10);
    }
    pauseLayer->addChild(buttonMenu, 0, kPauseButtonMenuTag);

    pauseFrame = imageSprite("images/pauseFrame.png");
    pauseFrame->setPosition(w / 2, h / 2);
    pauseFrame->setVisible(false);

    std::vector<ink::MenuItem*> items;
    // Each item sits kMenuSpacing under the one before. With the frame's middle at y = M, RESTART
    // is at M + 30, RESUME at M - 5, UPGRADE at M - 40 and EXIT at M - 75.
    Vec2 position{pauseFrame->getBoundingBox().getMidX(), pauseFrame->getBoundingBox().getMidY() + 30};
    // The order matters beyond looks: the default focus below takes items[1] as RESUME, and
    // addLeaveItem places its row under the last child, which is EXIT.
    for (const auto& [text, tag] : {std::pair{"RESTART", kRestartTag}, {"RESUME", kResumeTag},
                                    {"UPGRADE", kUpgradeTag}, {"EXIT", kExitTag}}) {
        auto* item = ink::MenuItemLabel::create(ink::LabelBMFont::create(text, kMenuFont),
                                                [this](ink::Ref* sender) { pauseMenuItemClicked(sender); });
        item->setTag(tag);
        item->setPosition(position);
        position.y -= kMenuSpacing;
        items.push_back(item);
    }
    pauseMenu = ink::Menu::create(items);
    pauseMenu->setPosition(0, 0);
    // A key pressed by reflex after pausing goes back to the fight, never restarts it.
    pauseMenu->setDefaultFocus(items[1]);
    pauseMenu->setTouchEnabled(false);
    pauseMenu->setVisible(false);
    pauseLayer->addChild(pauseFrame);
    pauseLayer->addChild(pauseMenu);
}

// Brings the menu in line with whether there is a partner now. The item is looked up by its tag,
// so pausing repeatedly with the same partner neither adds a second one nor shifts the rows again.
void GameScene::showLeaveItemIfPartnered() {
    const bool shown = pauseMenu->getChildByTag(kPartnerLeavesTag) != nullptr;
    if (partner && !shown) addLeaveItem();
    else if (!partner && shown) removeLeaveItem();
}

void GameScene::addLeaveItem() {
    // The items move up by half a row to make room under EXIT.
    ink::Vec2 below;
    // Leaves "below" one row under the last child visited. EXIT goes from M - 75 to M - 57.5, so
    // the new item lands at M - 92.5 and the column keeps its centre.
    for (ink::Node* item : pauseMenu->getChildren()) {
        item->setPosition(item->getPosition() + Vec2(0, kMenuSpacing / 2));
        below = item->getPosition() - Vec2(0, kMenuSpacing);
    }
    auto* item = ink::MenuItemLabel::create(ink::LabelBMFont::create("PLAYER 2 LEAVES", kMenuFont),
                                            [this](ink::Ref* sender) { pauseMenuItemClicked(sender); });
    item->setTag(kPartnerLeavesTag);
    item->setPosition(below);
    pauseMenu->addChild(item);
}

// Undoes addLeaveItem: the item goes first, so that only the four lasting rows move back down by
// the same half row. Without the item it returns early, as a shift then would push the rows off
// their places.
void GameScene::removeLeaveItem() {
    ink::Node* item = pauseMenu->getChildByTag(kPartnerLeavesTag);
    if (!item) return;
    item->removeFromParent();
    for (ink::Node* other : pauseMenu->getChildren()) other->setPosition(other->getPosition() - Vec2(0, kMenuSpacing / 2));
}

void GameScene::keyBackClicked() { pauseButtonClicked(nullptr); }

// A toggle whose only state is the director's own paused flag. The sender is ignored, which is why
// the Back key and the popup can pass null.
void GameScene::pauseButtonClicked(ink::Ref*) {
    if (Director::shared().isPaused()) resumeFromPause();
    else showPauseMenu();
}

void GameScene::showPauseMenu() {
    Director::shared().pause();
    // A second player may have dropped in or left since the menu last showed.
    showLeaveItemIfPartnered();
    // Over everything, a guide included: the menu and the pause button take every tap and
    // key while it shows, and Back resumes.
    pauseLayer->setPopup({[this] { pauseButtonClicked(nullptr); }});
    pauseMenu->setTouchEnabled(true);
    pauseMenu->setVisible(true);
    pauseFrame->setVisible(true);
}

// Undoes showPauseMenu, then sets the music volume again from the player's setting and starts the
// stage's track. A stage with an empty track name starts nothing.
void GameScene::resumeFromPause() {
    Director::shared().resume();
    pauseLayer->clearPopup();
    pauseMenu->setTouchEnabled(false);
    pauseMenu->setVisible(false);
    pauseFrame->setVisible(false);
    ink::AudioEngine& audio = ink::AudioEngine::shared();
    audio.setBackgroundMusicVolume(DataManager::sharedManager()->musicVolume * kMusicVolumeShare);
    if (!levelManager->getBgmFile().empty()) audio.playBackgroundMusic(levelManager->getBgmFile(), true);
}

// The one handler for the pause menu, the end panel's buttons and Back on the end panel; the
// sender's tag alone decides what happens. A null sender, or one that is not a node, gets the
// click sound and nothing else.
void GameScene::pauseMenuItemClicked(ink::Ref* sender) {
    ink::AudioEngine::shared().playEffect("sound/click2.wav");
    const auto* item = dynamic_cast<ink::Node*>(sender);
    if (!item) return;
    Director& director = Director::shared();
    // The screens opened from here take the purse from the slot as they are built, before the
    // stage leaves: coins picked up since the last save (under the end panel too) go in first.
    if (item->getTag() != kResumeTag && item->getTag() != kPartnerLeavesTag) saveHeroes();
    // The order counts: resumeFromPause may start the stage's music, so the stop has to come after
    // it or the track would play on into the next screen. From the end panel the director is
    // normally not paused, and only the stop runs.
    const auto leaveStage = [&] {
        if (director.isPaused()) resumeFromPause();
        ink::AudioEngine::shared().stopBackgroundMusic();
    };
    switch (item->getTag()) {
        case kRestartTag: restartScene(); break;
        case kResumeTag: pauseButtonClicked(sender); break;
        case kUpgradeTag:
            // The screen over the stage runs; the stage freezes itself again when it comes back.
            // Two players each take their turn at it, as after a win.
            director.resume();
            // Only the director was resumed, not the whole pause: the menu, the frame and the
            // popup stay up on the stage beneath the pushed screen.
            upgrade::startTurns();
            director.pushScene(skillUpgradeScene());
            break;
        case kPartnerLeavesTag:
            // partnerLeaves saves the second player's slot itself before dropping them, which is
            // why this tag skips saveHeroes above. The last call finds the director paused and so
            // resumes the fight for the first player.
            partnerLeaves();
            removeLeaveItem();
            pauseButtonClicked(sender);
            break;
        case kExitTag:
            leaveStage();
            director.replaceScene(stageSelectScene());
            break;
        case kNextTag:
            leaveStage();
            // The last stage has nothing to go on to, so its NEXT leads to the ending, without the
            // upgrade turns.
            if (level == kLastStage) {
                director.replaceScene(endingScene());
            } else {
                // The skill upgrade first (each player's in turn); leaving it lands on the stage select.
                director.replaceScene(stageSelectScene());
                upgrade::startTurns();
                director.pushScene(skillUpgradeScene());
            }
            break;
        default: break;
    }
}

// --- score ---

void GameScene::calculateScorePoint(bool airHit) {
    // The lapse is checked before the hit is counted, so a late air hit starts a new combo at 1.
    // Air hits at 10.0, 11.0 and 12.6 count 1, 2 and 1, since 1.6 is over the window. A ground hit
    // can end a lapsed air combo but never extends the window. airHitCount is not cleared here, as
    // comboRating needs the stage's total.
    const float now = levelManager->getElapsedTime();
    if (now - lastAirHitTime > kAirComboWindow) airComboCount = 0;
    if (airHit) {
        ++airComboCount;
        ++airHitCount;
        lastAirHitTime = now;
    }
    maxCombo = std::max(maxCombo, ++comboCount);
    maxAirCombo = std::max(maxAirCombo, airComboCount);
}

// Half of value to the given power, rounded down, with at least 1 for any positive value and 0 for
// none. An air combo of 5 cubed is 125 and gives 62; a combo of 1 gives 1. The product is 64-bit,
// which holds a cube for values up to 2,097,151, and the result is capped to an int.
int GameScene::scoreBonus(int value, int power) {
    std::int64_t bonus = 1;
    for (int i = 0; i < power; ++i) bonus *= value;
    if (bonus <= 0) return 0;
    return bonus <= 3 ? 1 : clampToInt(bonus / 2);
}

// Kill points plus the cubed air combo and squared combo bonuses. With 300 kill points, a best air
// combo of 4 and a best combo of 10 it is 300 + 32 + 50 = 382. It changes no counters, so the end
// panel and the report can each call it and get the same figure.
long GameScene::calculateScore(int& airBonus, int& comboBonus) const {
    airBonus = scoreBonus(maxAirCombo, 3);
    comboBonus = scoreBonus(maxCombo, 2);
    return static_cast<long>(killPoints) + airBonus + comboBonus;
}

int GameScene::moneyRating(int coinsCollected, int totalEnemyCoins) {
    // In whole numbers: the ratio of the two, without the rounding of a division.
    const std::int64_t coins = coinsCollected, total = totalEnemyCoins;
    // Without coins to collect nothing can be missed, so the rating is full; this also keeps the
    // division below from a zero divisor.
    if (total <= 0) return 1000;
    if (coins < total) return 500;
    // Between 1 and 1.5 times the total the rating climbs in a line from 500 to 1000: for a total
    // of 100, 100 coins give 500, 125 give 750, and 150 fall through to 1000.
    if (2 * coins < 3 * total) return static_cast<int>(coins * 1000 / total - 500);
    return 1000;
}

// A best combo up to 99 rates 500, from 100 to 199 five points a hit, and from 200 on 1000. Air
// hits come on top without a cap, so this rating can pass 1000: a combo of 150 with 20 air hits
// gives 750 + 100 = 850.
int GameScene::comboRating(int maxCombo, int airHitCount) {
    int rating = maxCombo * 5;
    if (maxCombo <= 99) rating = 500;
    else if (maxCombo >= 200) rating = 1000;
    return rating + 5 * airHitCount;
}

// Two heroes are rated as one pool of health. Each one's health is floored at 0 first, so a fallen
// hero's negative value cannot eat into the other's: 80 of 100 and -5 of 100 make 80 of 200, or 40
// percent, which rates 500.
int GameScene::heroesHealthRating() const {
    if (!partner) return healthRating(hero->getHP(), hero->getMaxHp());
    const int hp = ink::saturatingAdd(std::max(0, hero->getHP()), std::max(0, partner->getHP()));
    return healthRating(hp, ink::saturatingAdd(hero->getMaxHp(), partner->getMaxHp()));
}

// Works on the percentage rounded down: 500 up to 49, 1000 from 90, and a line between, where 50
// gives 500, 70 gives 750 and 89 gives 987. A maximum of 0 or less counts as 0 percent.
int GameScene::healthRating(int hp, int maxHp) {
    const std::int64_t percent = maxHp > 0 ? std::int64_t{hp} * 100 / maxHp : 0;
    if (percent <= 49) return 500;
    if (percent >= 90) return 1000;
    return static_cast<int>(percent * 1250 / 100 - 125);
}

// Both limits are inclusive: 1999 is one star, 2000 two and 2500 three. A cleared stage gets at
// least one.
int GameScene::starsForRating(int totalRating) {
    if (totalRating < kTwoStarTotal) return 1;
    return totalRating < kThreeStarTotal ? 2 : 3;
}

// --- the end panel ---

ink::LabelBMFont* GameScene::addPanelRow(Sprite* panel, long value, const Vec2& position, float delay) {
    // Anchored at its right edge, so numbers of different lengths line up in a column. The row is
    // returned for callers that place an icon against its bounding box or recolour it.
    ink::LabelBMFont* row = ink::LabelBMFont::create(std::to_string(value), kRowFont);
    row->setAnchorPoint({1, 0});
    row->setPosition(position);
    row->setOpacity(0);
    row->runAction(fadeInAfter(delay, kRowFadeTime));
    panel->addChild(row);
    return row;
}

void GameScene::showEndMenu() {
    // The result steps below pay coins and save, so a stage that has already ended must not go
    // through them again.
    if (hasEnded()) return;
    // One hero still standing is enough for a clear, even when the other has fallen.
    const bool cleared = !allHeroesDown();
    const char* image = "images/evaluationFrame.png";
    if (!cleared) image = mode == MODE_SURVIVAL ? "images/evaluationFrame2.png" : "images/failFrame.png";
    Sprite* panel = imageSprite(image);
    panel->setPosition(winSize.width / 2, winSize.height / 2);
    hudLayer->addChild(panel, 1, kEndPanelTag);
    const float fw = panel->getContentSize().width;

    const auto clicked = [this](ink::Ref* sender) { pauseMenuItemClicked(sender); };
    const char* exitImage = "images/upgrade/btnExit.png";
    auto* exitButton = ink::MenuItemImage::create(exitImage, exitImage, clicked);
    const char* secondImage = cleared ? "images/btnNext.png" : "images/btnRetry.png";
    auto* secondButton = ink::MenuItemImage::create(secondImage, secondImage, clicked);
    if (exitButton) {
        exitButton->setTag(kExitTag);
        exitButton->setAnchorPoint({0, 0});
        exitButton->setPosition(30, 20);
    }
    if (secondButton) {
        // Retry carries the pause menu's restart tag, so both go through the same case in
        // pauseMenuItemClicked.
        secondButton->setTag(cleared ? kNextTag : kRestartTag);
        secondButton->setAnchorPoint({1, 0});
        secondButton->setPosition(fw - 25, 20);
    }

    // A death outside survival adds no rows and saves nothing here; the purses are saved when a
    // button is pressed.
    if (cleared) showClearedResult(panel);
    else if (mode == MODE_SURVIVAL) showSurvivalResult(panel);
    // Comes after the result, so the purses shown already hold the reward. The lines are centred
    // between the two buttons, hence the need for both.
    if (partner && cleared && exitButton && secondButton) showHeroesCoins(panel, *exitButton, *secondButton);

    ink::Menu* buttons = ink::Menu::create({exitButton, secondButton});
    buttons->setPosition(0, 0);
    buttons->setDefaultFocus(secondButton);
    panel->addChild(buttons);
    // The stage is over: the panel takes every tap and key, Back leaves as EXIT does, and the
    // pause button, which could only freeze a finished fight, goes.
    panel->setPopup({[this, exitButton] {
        if (exitButton) pauseMenuItemClicked(exitButton);
    }});
    if (ink::Node* pauseButton = pauseLayer->getChildByTag(kPauseButtonMenuTag)) pauseButton->setVisible(false);

    int airBonus = 0, comboBonus = 0;
    // Filled in before the watcher is called, so that it finds the figures complete.
    endFigures.score = calculateScore(airBonus, comboBonus);
    if (StageWatcher* watcher = StageWatcher::current()) watcher->endPanelShown(*this);
}

// Shows the three ratings, the stars they add up to and the reward, then pays and saves. The fades
// run in turn: rows at 0, 0.3 and 0.6, the rule and first star at 0.9, and with three stars the
// reward at 1.8. Paying and saving do not wait for them.
void GameScene::showClearedResult(Sprite* panel) {
    const float fw = panel->getContentSize().width;
    const int money = moneyRating(coinsCollected, levelManager->getTotalEnemyCoins());
    const int combo = comboRating(maxCombo, airHitCount);
    const int health = heroesHealthRating();
    Vec2 row{fw - 30, 140};
    addPanelRow(panel, money, row, 0);
    row.y -= kRowSpacing;
    addPanelRow(panel, combo, row, kRowDelay);
    row.y -= kRowSpacing;
    addPanelRow(panel, health, row, 2 * kRowDelay);

    const int stars = starsForRating(money + combo + health);
    // What the stars stand for, under the title, as they appear.
    ink::LabelBMFont* rule = ink::LabelBMFont::create("TOTAL " + std::to_string(money + combo + health) +
                                                          ":  2 STARS FROM " + std::to_string(kTwoStarTotal) +
                                                          ", 3 FROM " + std::to_string(kThreeStarTotal),
                                                      "images/impact_16.fnt");
    rule->setAnchorPoint({0.5f, 0});
    rule->setPosition(fw / 2, kStarRuleY);
    rule->setOpacity(0);
    rule->runAction(fadeInAfter(kStarsDelay, kRowFadeTime));
    panel->addChild(rule, 0, kStarRuleTag);
    endFigures.money = money;
    endFigures.combo = combo;
    endFigures.health = health;
    endFigures.stars = stars;
    for (int i = 0; i < stars; ++i) {
        Sprite* star = imageSprite("images/stageSelect/iconStar.png");
        star->setAnchorPoint({1, 0});
        star->setScale(0.8f);
        // Stars fill from the right edge leftwards, each one scaled width further in; 0.8 here
        // must match the scale set above.
        star->setPosition(fw - 30 - static_cast<float>(i) * star->getContentSize().width * 0.8f, row.y - 14);
        star->setOpacity(0);
        star->runAction(fadeInAfter(kStarsDelay + kRowDelay * static_cast<float>(i), kRowFadeTime));
        panel->addChild(star);
    }

    DataManager* data = DataManager::sharedManager();
    CharacterData* record = data->activeData.get();
    // A replay pays a tenth.
    const bool firstClear = !record || record->levelsCompleted < level;
    const int reward = firstClear ? levelManager->getReward() : levelManager->getReward() / 10;
    endFigures.reward = reward;
    ink::LabelBMFont* rewardLabel = addPanelRow(panel, reward, {fw - 30, row.y - 40},
                                                kStarsDelay + kRowDelay * static_cast<float>(stars));
    Sprite* coin = imageSprite("images/coin.png");
    coin->setScale(0.5f);
    coin->setAnchorPoint({1, 0});
    coin->setPosition(rewardLabel->getBoundingBox().getMinX() - 3, rewardLabel->getPositionY() + 5);
    panel->addChild(coin);
    if (partner) {
        // Two players: each one's slot is paid.
        ink::LabelBMFont* each = ink::LabelBMFont::create("EACH", kRowFont);
        each->setAnchorPoint({1, 0});
        each->setPosition(coin->getBoundingBox().getMinX() - 6, rewardLabel->getPositionY());
        each->setOpacity(0);
        each->runAction(fadeInAfter(kStarsDelay + kRowDelay * static_cast<float>(stars), kRowFadeTime));
        panel->addChild(each);
    }

    // Each player's slot earns the reward.
    for (Stickman* rewarded : {hero.get(), partner.get()})
        if (rewarded) rewarded->setCoins(ink::saturatingAdd(rewarded->getCoins(), reward));
    // Progress and stars only ever go up: replaying stage 2 with five levels completed leaves
    // five, and a poorer run keeps the better star score.
    if (record) record->levelsCompleted = std::max(record->levelsCompleted, level);
    if (data->getStarScore(level) < stars) data->setStarScore(stars, level);
    // Comes after the coins and the progress are set, so that the save includes them.
    saveHeroes();
    reportScore();
}

void GameScene::showSurvivalResult(Sprite* panel) {
    int airBonus = 0, comboBonus = 0;
    const long score = calculateScore(airBonus, comboBonus);
    DataManager* data = DataManager::sharedManager();
    CharacterData* record = data->activeData.get();
    // Compared before the record is overwritten; an equal score is no new record. The best row is
    // read afterwards, so on a new record it shows this run's score.
    const bool newRecord = record && record->survivalScore < score;
    if (newRecord) record->survivalScore = clampToInt(score);
    const long best = record ? record->survivalScore : score;
    endFigures.killPoints = killPoints;
    endFigures.comboBonus = comboBonus;
    endFigures.airBonus = airBonus;
    endFigures.best = best;

    const float fw = panel->getContentSize().width;
    Vec2 row{fw - 30, 150};
    ink::LabelBMFont* recordRow = nullptr;
    float delay = 0;
    for (const long value : {static_cast<long>(killPoints), static_cast<long>(comboBonus),
                             static_cast<long>(airBonus), score, best}) {
        // After the loop recordRow is the last row, the best score, which is the one coloured and
        // marked as new. Reordering the values would move the mark to another figure.
        recordRow = addPanelRow(panel, value, row, delay);
        row.y -= kRowSpacing;
        delay += kRowDelay;
    }

    if (newRecord) {
        recordRow->setColor(kRecordColor);
        Sprite* newIcon = imageSprite("images/newIcon.png");
        newIcon->setAnchorPoint({1, 0.5f});
        newIcon->setOpacity(0);
        const ink::Rect rowBox = recordRow->getBoundingBox();
        newIcon->setPosition(rowBox.getMinX() - 20, rowBox.getMidY());
        ink::FiniteTimeAction* pulse =
            ink::Sequence::create(ink::ScaleTo::create(0.1f, 1.05f), ink::ScaleTo::create(0.1f, 1.0f));
        // Waits four row delays, the same 1.2 as the best score's row, so the icon and that row
        // appear together before the pulse begins.
        newIcon->runAction(ink::Sequence::create(fadeInAfter(4 * kRowDelay, 0.1f), ink::Repeat::create(pulse, 1000)));
        panel->addChild(newIcon);
        reportScore();
    }
    saveHeroes();
}

// In classic mode the score joins a running total, which is stored and reported: 5000 so far and
// 382 now make 5382. Each call adds the score again, so it must run once per cleared stage. Other
// modes report the single run's score.
void GameScene::reportScore() {
    int airBonus = 0, comboBonus = 0;
    long score = calculateScore(airBonus, comboBonus);
    if (mode == MODE_CLASSIC) {
        DataManager* data = DataManager::sharedManager();
        score += data->classicModeTotalScore;
        data->setClassicModeTotalScore(score);
    }
    HostBridge::instance()->updateTopScoreLeaderboard(mode, score);
}
