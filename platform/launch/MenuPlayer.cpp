/*
 * Plays the game through its own menus: run() makes a game and a finger, startNewGame() goes from
 * the title to the stage select, and the campaign or a survival map then picks stages and has bots
 * fight them. A step that goes wrong answers false to its caller, and the first reason given to
 * fail() is kept. Screens are mostly looked up in the running scene anew, since the frames a press
 * runs may replace them. A failed load arrives through a handler that sets loadFailed_, which cuts
 * short the wait for a stage.
 */
#include "platform/launch/MenuPlayer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "combat/Stickman.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/launch/MenuFinger.h"
#include "platform/launch/StageBot.h"
#include "platform/launch/StageButtons.h"
#include "screens/EndingScene.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/SelectCharacterScene.h"
#include "screens/UpgradeParts.h"
#include "screens/StageSelect.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"
#include "ui/VmScrollLayer.h"

namespace {

// These are upper limits in frames. until() returns as soon as its condition holds, so a generous
// limit costs time only when a screen does not show.
constexpr int kLaunchFrames = 60 * 5;
constexpr int kStoryFrames = 60 * 10;
constexpr int kLoadingFrames = 60 * 10;
constexpr int kPageFrames = 60 * 2;
// The end panel's ratings count up before its buttons are pressed.
constexpr int kEndPanelFrames = 60;
// A different fight on every try of a stage, the first one as the direct start fights it.
constexpr std::uint32_t kTrySeedStep = 7919;
// The second player's bot makes choices of its own.
constexpr std::uint32_t kPartnerSeed = 0x5eed2;

int difficultyTag(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return SelectCharacterScene::kEasyTag;
        case Difficulty::Hard: return SelectCharacterScene::kHardTag;
        case Difficulty::Medium: break;
    }
    return SelectCharacterScene::kMediumTag;
}

// The stage buttons on show, once no page slides; null while one does.
ink::Node* settledStageMenu(StageSelect& select) {
    ink::Node* menu = nullptr;
    for (ink::Node* child : select.getChildren()) {
        if (child->getTag() != StageSelect::kStageMenuTag) continue;
        // A second menu with the tag means that two pages are in the tree, and running actions
        // mean that the page is moving. Either way a tap could land on the wrong button.
        if (menu || child->getNumberOfRunningActions() > 0) return nullptr;
        menu = child;
    }
    return menu;
}

// The stage's pause button: the one item of the pause layer that is not the pause menu's.
ink::Node* pauseButtonOf(GameScene& stage) {
    for (ink::Node* child : stage.getPauseLayer()->getChildren())
        if (child != stage.getPauseMenu())
            if (ink::Node* button = firstItem(child)) return button;
    return nullptr;
}

// The running stage, once its loading is over and it is being played.
GameScene* stageInPlay(int stage, int mode) {
    GameScene* playing = runningLayer<GameScene>();
    // An ended stage is refused even when level and mode match, so fight() does not begin on a
    // finished one.
    if (!playing || playing->getLevel() != stage || playing->getMode() != mode || playing->hasEnded()) return nullptr;
    return playing;
}

}  // namespace

bool MenuPlayer::fail(const std::string& where) {
    // The first reason wins because later ones tend to follow from it: a load failure told by the
    // handler stands over fight()'s message that the stage did not come.
    if (problem_.empty()) problem_ = where;
    return false;
}

void MenuPlayer::run(const std::function<void(MenuFinger&)>& play) {
    // Both are cleared so that one player can make several runs without an old failure showing in
    // the next.
    loadFailed_ = false;
    problem_.clear();
    // The handler captures `this`, so it is taken away again at the end, after the game and its
    // backend have been destroyed.
    LoadingScene::setLoadFailedHandler([this](const std::string& message) {
        ink::log("%s", message.c_str());
        loadFailed_ = true;
        fail(message);
    });
    {
        GameApp app;
        std::optional<UndrawnBackend> undrawn;
        // Made only when there is no backend to draw on, because its constructor turns off
        // decoding ahead for the shared texture cache. Its destructor turns that on again when the
        // block ends.
        if (!drawnOn_) undrawn.emplace();
        ink::HeadlessBackend& backend = drawnOn_ ? *drawnOn_ : *undrawn;
        MenuFinger finger(app, backend);
        finger.lookBeforePressing(lookFrames_);
        if (app.launch(backend)) play(finger);
        else fail("the game did not launch");
        // Scenes go before the application that made them.
        ink::Director::shared().reset();
    }
    LoadingScene::setLoadFailedHandler(nullptr);
}

// The hero is turned to and the second player joined while character select is showing. From there
// the way is either Load, or New, the difficulty and the opening; both end at the stage select.
bool MenuPlayer::startNewGame(MenuFinger& finger) {
    if (!finger.until([] { return runningLayer<MainMenu>() != nullptr; }, kLaunchFrames))
        return fail("the title did not show");
    if (!finger.press([] { return itemTagged(runningLayer<MainMenu>(), MainMenu::kMenuTag, MainMenu::kPlayTag); },
                      [] { return runningLayer<SelectCharacterScene>() != nullptr; }))
        return fail("the title's play did not lead to character select");
    if (!turnCarousel(finger)) return fail("character select's carousel did not turn to " + std::string(heroName(hero_)));
    if (players_ > 1 && !joinSecondPlayer(finger)) return fail("the second player's key did not join them on character select");
    const auto load = [] {
        auto* item = dynamic_cast<ink::MenuItem*>(itemTagged(runningLayer<SelectCharacterScene>(),
                                                             SelectCharacterScene::kMenuTag, SelectCharacterScene::kLoadTag));
        // A disabled Load counts as absent, so the same function decides whether there is
        // something to load and finds the button for the press. With continueSaved_ set but Load
        // disabled, a new game is started.
        return item && item->isEnabled() ? item : nullptr;
    };
    if (continueSaved_ && load()) {
        if (!finger.press(load, [] { return runningLayer<StageSelect>() != nullptr; }))
            return fail("character select's Load did not lead to the stage select");
        return true;
    }
    const auto difficultyFrame = [] {
        SelectCharacterScene* select = runningLayer<SelectCharacterScene>();
        return select ? select->getChildByTag(SelectCharacterScene::kDifficultyFrameTag) : nullptr;
    };
    // Over a saved game New asks first; a new game is what the run is for.
    const auto overwriteWarning = [] {
        SelectCharacterScene* select = runningLayer<SelectCharacterScene>();
        return select ? select->getChildByTag(SelectCharacterScene::kWarningTag) : nullptr;
    };
    // Two things answer New: the difficulties, or the warning, which YES has to clear first. Once
    // the warning is gone findItemReading() gets null and finds nothing, so press() goes on
    // waiting for the difficulties.
    if (!finger.press([] {
            return itemTagged(runningLayer<SelectCharacterScene>(), SelectCharacterScene::kMenuTag,
                              SelectCharacterScene::kNewTag);
        }, [&] { return difficultyFrame() != nullptr || overwriteWarning() != nullptr; }) ||
        (overwriteWarning() && !finger.press([&] { return findItemReading(overwriteWarning(), "YES"); },
                                             [&] { return difficultyFrame() != nullptr; })))
        return fail("character select's New did not offer the difficulties");
    const int tag = difficultyTag(difficulty_);
    if (!finger.press([&] { return findItem(difficultyFrame(), tag); },
                      [] { return runningLayer<OpeningScene>() != nullptr; }))
        return fail("choosing the difficulty did not start the opening");
    // Each "SKIP" takes one more step of the music's fade-out.
    finger.press([] { return findItem(runningLayer<OpeningScene>(), StoryLayer::kSkipTag); },
                 [] { return runningLayer<StageSelect>() != nullptr; });
    // The result of the SKIP presses is not used, since they may run out while the music is still
    // fading. This longer wait of 600 frames decides.
    if (!finger.until([] { return runningLayer<StageSelect>() != nullptr; }, kStoryFrames))
        return fail("the opening's SKIP did not lead to the stage select");
    return true;
}

// A swipe across the carousel, one hero's spacing, toward the side the wanted hero is on; the
// row glides to the nearest hero when the finger lifts.
bool MenuPlayer::turnCarousel(MenuFinger& finger) {
    constexpr int kGlideFrames = 60;
    // Each pass looks before it swipes, so a hero already selected costs no swipe, and the bound
    // ends the search if the row does not answer.
    for (int swipe = 0; swipe <= CharacterData::kHeroCount; ++swipe) {
        SelectCharacterScene* select = runningLayer<SelectCharacterScene>();
        auto* carousel = select ? dynamic_cast<VmScrollLayer*>(select->getChildByTag(SelectCharacterScene::kScrollLayerTag))
                                : nullptr;
        if (!carousel) return false;
        // The selected hero is read only once the row has come to rest.
        if (!finger.until([carousel] { return carousel->getNumberOfRunningActions() == 0; }, kGlideFrames)) return false;
        if (select->getSelectedHero() == hero_) return true;
        const ink::Size win = ink::Director::shared().getWinSize();
        // With a spacing of 100, hero 0 selected and hero 2 wanted, half is 50: the finger goes
        // from 50 right of the middle to 50 left of it, one spacing. For a lower hero the sign
        // turns the swipe round.
        const float half = carousel->getSpacing() / 2 * (select->getSelectedHero() < hero_ ? 1.0f : -1.0f);
        const ink::Vec2 middle{win.width / 2, win.height / 2};
        finger.drag({middle.x + half, middle.y}, {middle.x - half, middle.y});
    }
    return false;
}

bool MenuPlayer::joinSecondPlayer(MenuFinger& finger) {
    StageButtons(finger.backend(), ControlGroup::SecondPlayer).tap(COMMAND_PUNCH);
    // The key press only asks for the join; the shared data tells when it has happened.
    return finger.until([] { return DataManager::sharedManager()->hasPartner(); }, kLaunchFrames);
}

bool MenuPlayer::turnToPage(MenuFinger& finger, int page) {
    // The bound allows more passes than there are pages to turn, so a tap that goes unanswered is
    // made up for by the next pass.
    for (int turn = 0; turn <= StageSelect::kLastPage * 2; ++turn) {
        StageSelect* select = runningLayer<StageSelect>();
        if (!select) return false;
        if (!finger.until([select] { return settledStageMenu(*select) != nullptr; }, kPageFrames)) return false;
        if (select->getPage() == page) return true;
        ink::MenuItemSprite* button = select->getPage() < page ? select->getNextButton() : select->getPrevButton();
        // A button that is missing or disabled means there is no way further toward the page, so
        // the search ends here.
        if (!button || !button->isEnabled()) return false;
        finger.tap(*button);
    }
    return false;
}

bool MenuPlayer::chooseStage(MenuFinger& finger, int stage, int mode) {
    if (!finger.until([] { return runningLayer<StageSelect>() != nullptr; }, kLoadingFrames))
        return fail("the stage select did not show");
    // Survival maps sit behind a label, while classic stages are spread over pages. Stages count
    // from 1 and pages from 0: with 10 stages to a page, stage 10 would give (10 - 1) / 10 = 0 and
    // stage 11 would give 1.
    if (mode == StageScene::MODE_SURVIVAL) {
        if (!finger.press([] { return itemTagged(runningLayer<StageSelect>(), StageSelect::kMainMenuTag,
                                                 StageSelect::kSurvivalLabelTag); },
                          [] {
                              StageSelect* select = runningLayer<StageSelect>();
                              return select && select->getMode() == 1;
                          }))
            return fail("the stage select's survival label did not show the survival maps");
    } else if (!turnToPage(finger, (stage - 1) / StageSelect::kStagesPerPage)) {
        return fail("the stage select's pages did not turn to stage " + std::to_string(stage));
    }
    const auto stageButton = [stage]() -> ink::Node* {
        StageSelect* select = runningLayer<StageSelect>();
        ink::Node* menu = select ? settledStageMenu(*select) : nullptr;
        // The button's tag is the stage or map number itself. While a page slides there is no menu
        // to ask, so press() waits instead of tapping a moving button.
        return menu ? menu->getChildByTag(stage) : nullptr;
    };
    if (!finger.press(stageButton, [] { return runningLayer<LoadingScene>() != nullptr; }))
        return fail("stage " + std::to_string(stage) + " is not open on the stage select");
    return true;
}


StageResult MenuPlayer::fight(MenuFinger& finger, int stage, int mode, std::uint32_t botSeed, unsigned giveUpFrames,
                              int attempt, GameScene*& played) {
    // Stays null unless the fight runs to the stage's end or the frame limit. Callers go by it to
    // tell a fought try from one that broke off, whose result carries only the stage number.
    played = nullptr;
    // The answer is not needed, as the lookup below tells whether the stage is there. Testing
    // loadFailed_ ends the wait at once when the stage cannot be built.
    finger.until([&] { return loadFailed_ || stageInPlay(stage, mode) != nullptr; }, kLoadingFrames);
    GameScene* playing = stageInPlay(stage, mode);
    if (!playing) {
        fail("stage " + std::to_string(stage) + " did not come after its loading");
        return {.stage = stage};
    }
    StageBot bot(botSeed);
    StageButtons buttons(finger.backend());
    // The partner's seed is derived from botSeed, so one number settles the seeds of both bots.
    StageBot partnerBot(botSeed ^ kPartnerSeed, 1);
    StageButtons partnerButtons(finger.backend(), ControlGroup::SecondPlayer);
    bool bossReached = false;
    const unsigned start = finger.backend().currentFrame();
    // Frames are counted from the start of the fight, since the backend's counter already includes
    // the menus. With a limit of 100 the loop still runs at 100 elapsed frames and stops at 101.
    while (!playing->hasEnded() && finger.backend().currentFrame() - start <= giveUpFrames) {
        // Once true it stays true, even if getBoss() gives nothing later in the fight.
        bossReached = bossReached || playing->getBoss();
        if (fightHook_) fightHook_(*playing, attempt);
        bot.act(*playing, buttons);
        if (playing->getPartner()) partnerBot.act(*playing, partnerButtons);
        // The frame may have replaced the scene, so the pointer is only compared here, and not
        // followed again unless it is still the running layer.
        if (!finger.frame() || runningLayer<GameScene>() != playing) {
            fail("stage " + std::to_string(stage) + " left the screen in the middle of the fight");
            return {.stage = stage};
        }
    }
    // Buttons still held would otherwise reach into the end panel or the next try.
    buttons.releaseAll();
    partnerButtons.releaseAll();
    played = playing;
    // Taken before the end panel's frames run; only the coins are read again after them.
    StageResult result = stageResultOf(*playing, bossReached);
    if (playing->hasEnded()) {
        // Coins still on their way to the hero land while the end panel counts up.
        finger.settle(kEndPanelFrames);
        result.coins = playing->getHero()->getCoins();
    }
    return result;
}

// The end panel's retry after a loss; for a stage that did not end, the pause button and the
// pause menu's restart.
bool MenuPlayer::retry(MenuFinger& finger, GameScene& stage) {
    // Read once, so the panel that is searched and the wording of the failure go by the same
    // state, whatever the frames in between bring.
    const bool ended = stage.hasEnded();
    if (!ended && !finger.press([&stage] { return pauseButtonOf(stage); },
                                [&stage] { return stage.getPauseMenu()->isVisible(); }))
        return fail("the pause button did not bring up the pause menu");
    ink::Node* panel = ended ? static_cast<ink::Node*>(stage.getEndPanel()) : stage.getPauseMenu();
    if (!finger.press([panel] { return findItem(panel, GameScene::kRestartTag); },
                      [] { return runningLayer<LoadingScene>() != nullptr; }))
        return fail(std::string("the ") + (ended ? "end panel's retry" : "pause menu's restart") +
                    " did not start the stage again");
    return true;
}

// After a win: the end panel's next, over the upgrade screens to the stage select, or after
// the last stage over the ending to the title. The last stage of a shorter run stays on its
// end panel.
bool MenuPlayer::leaveWon(MenuFinger& finger, GameScene& stage, int last, StagePlay& play) {
    const bool ending = stage.getLevel() == GameScene::kLastStage;
    // The game's last stage goes on to its ending even when it is also the run's last; a shorter
    // run stops here without shopping.
    if (stage.getLevel() == last && !ending) return true;
    if (!finger.press([&stage] { return findItem(stage.getEndPanel(), GameScene::kNextTag); },
                      [] { return runningLayer<GameScene>() == nullptr; }))
        return fail("the end panel's next did not leave the stage");
    if (ending) return watchEnding(finger);
    UpgradeShopper shopper(finger);
    // Set before the shopping, so a visit that fails partway is still recorded as one.
    play.shopped = true;
    if (!shopper.shop(play.bought)) return fail(shopper.problem());
    // Asked after the first shopper is done, when the upgrade screens may have moved on to the
    // second player. That player's purchases are listed apart.
    if (upgrade::playerServed() == 2) {
        UpgradeShopper partnerShopper(finger);
        if (!partnerShopper.shop(play.partnerBought)) return fail(partnerShopper.problem());
    }
    play.coinsLeft = DataManager::sharedManager()->activeData->coins;
    return true;
}

// The story and the credits as they run, untouched, to the title.
bool MenuPlayer::watchEnding(MenuFinger& finger) {
    if (!finger.until([] { return runningLayer<EndingScene>() != nullptr; }, kLoadingFrames))
        return fail("the last stage's next did not play the ending");
    if (!finger.until([] { return runningLayer<MainMenu>() != nullptr; }, kEndingFrames))
        return fail("the ending did not lead to the title");
    // Set only once the title is back, so an ending that stops midway does not count as played.
    endingPlayed_ = true;
    return true;
}

// True only when the stage was won and then left as leaveWon() requires. A stage lost on every try
// gives false as well, which ends the campaign.
bool MenuPlayer::playStage(MenuFinger& finger, int stage, int last, StagePlay& play) {
    if (!chooseStage(finger, stage, StageScene::MODE_CLASSIC)) return false;
    for (int attempt = 1;; ++attempt) {
        GameScene* played = nullptr;
        // Each try gets its own seed: with seed_ 1 and stage 3 the first try uses 4 and the second
        // 4 + 7919 = 7923. The sum is unsigned, so a large seed wraps around.
        const std::uint32_t botSeed = seed_ + std::uint32_t(stage) + kTrySeedStep * std::uint32_t(attempt - 1);
        StageResult result = fight(finger, stage, StageScene::MODE_CLASSIC, botSeed, giveUpFrames_, attempt, played);
        // When a later try does not get going, play.result still holds the lost try before it, and
        // the stage is reported with that.
        if (!played) {
            // A stage file that does not load is the stage's result; a try the menus never
            // started is none.
            if (attempt == 1 && loadFailed_) play.result = std::move(result);
            return false;
        }
        // The earlier result moves to the lost ones only after another try has been fought. After
        // three defeats, `lost` would hold the first two and `result` the third.
        if (attempt > 1) play.lost.push_back(std::move(play.result));
        play.result = std::move(result);
        if (play.result.outcome == StageResult::Outcome::Cleared) return leaveWon(finger, *played, last, play);
        // The count is tested first, so no restart is pressed after the last try.
        if (attempt == kTriesPerStage || !retry(finger, *played)) return false;
    }
}

std::vector<StagePlay> MenuPlayer::playCampaign(int last, const std::function<void(const StagePlay&)>& onStage) {
    std::vector<StagePlay> stages;
    endingPlayed_ = false;
    run([&](MenuFinger& finger) {
        if (!startNewGame(finger)) return;
        for (int stage = 1; stage <= last; ++stage) {
            StagePlay play;
            const bool goOn = playStage(finger, stage, last, play);
            // Stage 0 marks a result that playStage() did not fill in, as when the stage could not
            // be chosen. Such a stage is left out of the list.
            if (play.result.stage == 0) return;
            // Stored before the callback, which therefore sees the list's own entry, and also
            // before goOn is tested, so the stage that ends the campaign is reported too.
            stages.push_back(std::move(play));
            if (onStage) onStage(stages.back());
            if (!goOn) return;
        }
    });
    return stages;
}

SurvivalResult MenuPlayer::playSurvival(int map) {
    // The map and the number of heroes are filled in at once; the rest keeps its defaults if the
    // way to the map or the fight breaks off.
    SurvivalResult result{.map = map, .heroes = players_};
    run([&](MenuFinger& finger) {
        if (!startNewGame(finger) || !chooseStage(finger, map, StageScene::MODE_SURVIVAL)) return;
        GameScene* played = nullptr;
        // One try only, with no retry after a fall.
        const StageResult fought = fight(finger, map, StageScene::MODE_SURVIVAL, seed_ + std::uint32_t(map),
                                         kSurvivalGiveUpFrames, 1, played);
        if (!played) return;
        int airBonus = 0, comboBonus = 0;
        result.fell = fought.outcome == StageResult::Outcome::Died;
        result.seconds = fought.seconds;
        // The stage has to be read inside this callback, because run() resets the Director and its
        // scenes afterwards. The two bonuses are arguments the call needs, and their values are
        // not kept.
        result.score = played->calculateScore(airBonus, comboBonus);
        result.waves = played->getLevelManager()->getWaveCount();
        result.kills = played->getKillCount();
    });
    return result;
}
