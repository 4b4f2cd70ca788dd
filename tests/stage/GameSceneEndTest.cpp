// The score counters, the ratings and the end panel: stars, reward, progress, the survival
// record and the leaderboard report.
#include <gtest/gtest.h>

#include <climits>

#include "items/Coin.h"
#include "screens/EndingScene.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "stage/GameSceneFixture.h"
#include "stage/StageStandIns.h"

using ink::Director;

// The rating stays at 500 until the coins match the enemies' total, then climbs in a straight line
// to 1000 at one and a half times the total, where it is capped. 12 of 10 is a share of 1.2, so
// 500 + 0.2 * 1000 = 700. A total of 0 has no share to work out and counts as a full 1000, even
// with no coin in hand.
TEST(GameSceneRating, MoneyByTheShareOfTheEnemiesCoinsPickedUp) {
    const struct {
        int coins, total, rating;
    } cases[] = {
        {0, 10, 500},  {9, 10, 500},   {10, 10, 500}, {12, 10, 700},
        {14, 10, 900}, {15, 10, 1000}, {40, 10, 1000}, {5, 0, 1000},  // no coins to pick up
        {0, 0, 1000},  {149, 100, 990},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameScene::moneyRating(c.coins, c.total), c.rating) << c.coins << " of " << c.total;
}

// The best run earns 500 up to 100 hits, then 5 for each further hit up to 1000 at 200. Each air
// hit adds 5 on top, outside that cap: 150 and 4 give 750 + 20 = 770, while 450 and 3 give 1000 +
// 15 = 1015. Air hits count for short runs too, so 10 and 20 give 500 + 100 = 600.
TEST(GameSceneRating, CombosByTheBestRunAndEveryAirHit) {
    const struct {
        int maxCombo, airHits, rating;
    } cases[] = {
        {0, 0, 500},    {99, 0, 500},    {100, 0, 500},  {150, 4, 770},
        {199, 0, 995},  {200, 0, 1000},  {450, 3, 1015}, {10, 20, 600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameScene::comboRating(c.maxCombo, c.airHits), c.rating) << c.maxCombo << ", " << c.airHits;
}

// From half the hit points to nine tenths the rating runs from 500 to 1000, flat on either side.
// 178 of 200 is 0.89, so 500 + 0.39 * 1250 = 987.5, and the fraction is dropped. Health below zero
// and a maximum of 0 both land on the floor of 500.
TEST(GameSceneRating, HealthByTheShareOfHitPointsLeft) {
    const struct {
        int hp, maxHp, rating;
    } cases[] = {
        {200, 200, 1000}, {180, 200, 1000}, {178, 200, 987}, {140, 200, 750}, {7, 10, 750},
        {100, 200, 500},  {98, 200, 500},   {0, 200, 500},   {-5, 200, 500},  {3, 0, 500},
    };
    for (const auto& c : cases) EXPECT_EQ(GameScene::healthRating(c.hp, c.maxHp), c.rating) << c.hp << "/" << c.maxHp;
}

// Each threshold belongs to the higher star count: 2000 already earns two stars and 2500 three.
TEST(GameSceneRating, StarsByTheTotalRating) {
    for (const auto& [total, stars] : {std::pair{1500, 1}, {1999, 1}, {2000, 2}, {2220, 2}, {2499, 2}, {2500, 3}})
        EXPECT_EQ(GameScene::starsForRating(total), stars) << total;
    // Ties the three tables to the star scale: 700 + 770 + 750 = 2220, a two star total.
    EXPECT_EQ(GameScene::moneyRating(12, 10) + GameScene::comboRating(150, 4) + GameScene::healthRating(7, 10), 2220);
}

// The bonus is the value raised to the power, then halved with the fraction dropped, so 3 squared
// gives 4. A value of 1 still earns 1 instead of 0. 50000 squared is 2500000000, already more than
// an int holds before the halving, so the sum needs a wider type, and 2000 cubed is capped even
// after it.
TEST(GameSceneRating, BonusesGrowWithTheBestRuns) {
    const struct {
        int value, power, bonus;
    } cases[] = {
        {0, 2, 0}, {1, 3, 1}, {1, 2, 1}, {2, 2, 2}, {3, 2, 4}, {2, 3, 4}, {10, 2, 50},
        {50000, 2, 1250000000}, {2000, 3, INT_MAX},  // far past any real run: capped, never wrapped
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameScene::scoreBonus(c.value, c.power), c.bonus) << c.value << "^" << c.power;
}

// Drives a real stage to its end and reads the outcome from three places: the end panel's
// children, the active save slot in memory and the text stored in the host. The stage from SetUp
// ends on the first step, so a test prepares hits, health or coins before it steps. Tests that
// need the stage to keep running replay it with the pending event.
class GameSceneEndTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A stage with nothing left to do ends on its next step.
        replayPlayedOut();
    }

    // The ground hits land first, then the air hits. An air hit carries the current run on, so
    // hits(3) followed by hits(0, 1) makes a best run of 4.
    void hits(int ground, int air = 0) {
        for (int i = 0; i < ground; ++i) stage->calculateScorePoint(false);
        for (int i = 0; i < air; ++i) stage->calculateScorePoint(true);
    }

    void setHealth(int hp, int maxHp) {
        stage->getHero()->setMaxHp(maxHp);
        stage->getHero()->setHP(hp);
    }

    // The panel's number rows, top to bottom.
    std::vector<ink::LabelBMFont*> rows() const {
        // The rows come in the order of the panel's child list, and the tests index them by it.
        // The label tagged kStarRuleTag is a bitmap font label too, but no row, so the tag keeps
        // it out.
        std::vector<ink::LabelBMFont*> found;
        for (ink::Node* child : stage->getEndPanel()->getChildren())
            if (auto* row = dynamic_cast<ink::LabelBMFont*>(child); row && row->getTag() != GameScene::kStarRuleTag)
                found.push_back(row);
        return found;
    }
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> texts;
        for (const ink::LabelBMFont* row : rows()) texts.push_back(row->getString());
        return texts;
    }

    int starsShown() const {
        // The cache hands out one texture per path, so comparing pointers is enough to recognise a
        // star. Opacity is not looked at: stars that have yet to fade in are counted as well.
        ink::Texture2D* star = ink::TextureCache::shared().addImage("images/stageSelect/iconStar.png");
        int count = 0;
        for (ink::Node* child : stage->getEndPanel()->getChildren())
            if (auto* sprite = dynamic_cast<ink::Sprite*>(child); sprite && sprite->getTexture() == star) ++count;
        return count;
    }

    // Looks in the panel's first menu only. Null means that there is no menu or that the menu
    // lacks this button, which is how the tests check that a button is not offered.
    ink::Node* button(int tag) const {
        for (ink::Node* child : stage->getEndPanel()->getChildren())
            if (auto* menu = dynamic_cast<ink::Menu*>(child)) return menu->getChildByTag(tag);
        return nullptr;
    }

    bool panelShows(const std::string& image) const {
        return stage->getEndPanel()->getTexture() == ink::TextureCache::shared().addImage(image);
    }

    // The live save data of the slot. Replaying a stage resets the director but not the data
    // manager, so progress and records carry over from one stage to the next within a test.
    CharacterData& slot() const { return *DataManager::sharedManager()->activeData; }
    // What was actually written to the host, as opposed to the live data in slot(); empty when
    // nothing has been saved under the key.
    std::string storedSlot() { return host.getString(DataManager::slotKey(0), ""); }
};

TEST_F(GameSceneEndTest, ScoresTheKillPointsAndTheBonusesOfTheBestRuns) {
    // Both start at -1, so the zeros below prove that the call fills them in even when there is
    // nothing to count.
    int air = -1, combo = -1;
    EXPECT_EQ(stage->calculateScore(air, combo), 0) << "a stage without hits scores its kill points only";
    EXPECT_EQ(air, 0);
    EXPECT_EQ(combo, 0);

    // The stage from SetUp would end on the step below, so this part needs one that keeps running.
    replay(kPendingEvent);
    Dummy* enemy = addObject(Dummy::create(120), true);
    // An enemy taken off the stage counts as killed once the stage has stepped, and it is worth
    // the 120 it was created with.
    enemy->removeFromParent();
    stage->step(kFrame);
    hits(3);
    EXPECT_EQ(stage->calculateScore(air, combo), 120 + 4);
    EXPECT_EQ(combo, 4) << "3 squared, halved";
    hits(0, 1);
    // The air hit earns 1 of its own and also lengthens the run from 3 to 4, whose square halved
    // is 8, so the total is 129.
    EXPECT_EQ(stage->calculateScore(air, combo), 120 + 1 + 8);
    EXPECT_EQ(air, 1);
    EXPECT_EQ(stage->getMaxAirCombo(), 1);
}

TEST_F(GameSceneEndTest, AClearedStageIsRatedPaidRecordedAndReported) {
    // 140 of 200 is worth 750. With 1000 for money and 500 for a run of 3, the total is 2250,
    // hence the two stars below.
    setHealth(140, 200);
    hits(3);
    const int coins = stage->getHero()->getCoins();
    stage->step(kFrame);
    ASSERT_TRUE(stage->hasEnded());
    EXPECT_TRUE(panelShows("images/evaluationFrame.png"));
    EXPECT_EQ(stage->getEndPanel()->getZOrder(), 1);
    EXPECT_EQ(stage->getEndPanel()->getTag(), GameScene::kEndPanelTag);
    // Money (no coins to pick up), combo, health, then the reward.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"1000", "500", "750", "100"}));
    EXPECT_EQ(starsShown(), 2);
    ASSERT_NE(button(GameScene::kExitTag), nullptr);
    ASSERT_NE(button(GameScene::kNextTag), nullptr);
    EXPECT_EQ(button(GameScene::kRestartTag), nullptr);

    EXPECT_EQ(stage->getHero()->getCoins(), coins + 100);
    EXPECT_EQ(slot().levelsCompleted, 1) << "the next stage is open";
    EXPECT_EQ(DataManager::sharedManager()->getStarScore(1), 2);
    EXPECT_NE(storedSlot().find(R"(<levelsCompleted value="1"/>)"), std::string::npos) << "saved";
    EXPECT_NE(storedSlot().find(R"(<coins value=")" + std::to_string(coins + 100)), std::string::npos);
    // The reported 4 is the score, not the rating: no kills, and 3 squared, halved.
    EXPECT_EQ(host.scoreReports(), (std::vector<MemoryHost::ScoreReport>{{StageScene::MODE_CLASSIC, 4}}));

    // The stage stays ended while it is stepped on, so neither the payment nor the report may
    // happen again.
    for (int i = 0; i < 30; ++i) stage->step(kFrame);
    EXPECT_EQ(stage->getHero()->getCoins(), coins + 100) << "paid once";
    EXPECT_EQ(host.scoreReports().size(), 1u);

    // A replay pays a tenth, keeps the better star score and adds to the classic total.
    DataManager::sharedManager()->setStarScore(3, 1);
    replayPlayedOut();
    hits(3);
    // Read again because the replay builds a new stage with its own hero.
    const int coinsBefore = stage->getHero()->getCoins();
    stage->step(kFrame);
    EXPECT_EQ(stage->getHero()->getCoins(), coinsBefore + 10);
    EXPECT_EQ(rowTexts().back(), "10");
    EXPECT_EQ(DataManager::sharedManager()->getStarScore(1), 3);
    // The first clear's 4 plus 4 for this one: classic reports carry the running total, not the
    // score of a single stage.
    EXPECT_EQ(host.scoreReports().back(), (MemoryHost::ScoreReport{StageScene::MODE_CLASSIC, 8}));
}

// The last enemy's coins land after the panel is up and still go to the hero: the upgrades
// that NEXT opens show what the HUD shows, not the purse the panel saved.
TEST_F(GameSceneEndTest, CoinsPickedUpUnderThePanelAreOnTheUpgradeScreens) {
    stage->step(kFrame);
    ASSERT_TRUE(stage->hasEnded());
    Stickman* hero = stage->getHero();
    Coin* coin = Coin::coin();
    // Placed right on the hero, so that a single step is enough to pick it up.
    coin->setValue(5);
    coin->setPhysicsEnabled(false);
    coin->setObjPosition(hero->getObjPosition());
    addObject(coin);
    stage->step(kFrame);
    const int purse = hero->getCoins();
    ASSERT_EQ(stage->getCoinsLabel()->getString(), std::to_string(purse)) << "the HUD counts the coin";

    stage->pauseMenuItemClicked(button(GameScene::kNextTag));
    frames(2, 0);
    auto* skills = dynamic_cast<SkillUpgrade*>(Director::shared().getRunningScene()->getChildren().front());
    ASSERT_NE(skills, nullptr);
    // The upgrade screen has a hero object of its own, so the late coin must reach the saved data
    // before that screen loads it.
    EXPECT_EQ(skills->getHero()->getCoins(), purse);
    EXPECT_EQ(skills->getCoinsLabel()->getString(), std::to_string(purse));
}

TEST_F(GameSceneEndTest, ARewardOnAFullPurseStopsAtTheLargestCount) {
    // Only 5 short of the limit, so the reward of 100 would overflow a plain addition.
    stage->getHero()->setCoinsWithNoSave(INT_MAX - 5);
    stage->step(kFrame);
    ASSERT_TRUE(stage->hasEnded());
    EXPECT_EQ(stage->getHero()->getCoins(), INT_MAX);
    // The closing quote is part of the search, so the whole stored number has to match.
    EXPECT_NE(storedSlot().find(R"(<coins value=")" + std::to_string(INT_MAX) + "\""), std::string::npos);
}

TEST_F(GameSceneEndTest, TheRowsAndStarsFadeInOneAfterAnother) {
    setHealth(200, 200);  // 1000 + 500 + 1000: three stars
    stage->step(kFrame);
    ASSERT_EQ(starsShown(), 3);
    for (const ink::LabelBMFont* row : rows()) EXPECT_EQ(row->getOpacity(), 0);
    frames(40);  // 0.5 s at time scale 0.8: the money and combo rows are in
    const auto shown = rows();
    EXPECT_EQ(shown[0]->getOpacity(), 255);
    EXPECT_GT(shown[1]->getOpacity(), 0);
    EXPECT_EQ(shown[2]->getOpacity(), 0);
    EXPECT_EQ(shown[3]->getOpacity(), 0);
    // By the scale above, 40 frames are 0.5 s, so 240 frames in all leave 3 s for the four rows.
    frames(200);
    for (const ink::LabelBMFont* row : rows()) EXPECT_EQ(row->getOpacity(), 255);
}

TEST_F(GameSceneEndTest, AClassicDeathOffersARetryAndPaysNothing) {
    const int coins = stage->getHero()->getCoins();
    // These would score 4, which makes the empty report list below mean something.
    hits(3);
    // The script is already played out, so the stage would also pass as cleared on this step. The
    // hero's death has to win.
    stage->getHero()->setStatus(STATUS_DEAD);
    stage->step(kFrame);
    ASSERT_TRUE(stage->hasEnded());
    EXPECT_TRUE(panelShows("images/failFrame.png"));
    EXPECT_NE(button(GameScene::kRestartTag), nullptr);
    EXPECT_NE(button(GameScene::kExitTag), nullptr);
    EXPECT_EQ(button(GameScene::kNextTag), nullptr);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(stage->getHero()->getCoins(), coins);
    EXPECT_EQ(slot().levelsCompleted, 0);
    EXPECT_TRUE(host.scoreReports().empty());
}

TEST_F(GameSceneEndTest, ASurvivalDeathShowsTheScoreAgainstTheRecord) {
    // Survival mode with the event still pending, so it is the hero's death that ends the stage.
    replay(kPendingEvent, StageScene::MODE_SURVIVAL);
    hits(3);
    stage->getHero()->setStatus(STATUS_DEAD);
    stage->step(kFrame);
    ASSERT_TRUE(panelShows("images/evaluationFrame2.png"));
    // Kill points, combo bonus, air bonus, score, record.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"0", "4", "0", "4", "4"}));
    EXPECT_EQ(slot().survivalScore, 4);
    EXPECT_EQ(rows().back()->getColor(), (ink::Color3B{255, 240, 0})) << "a new record";
    EXPECT_EQ(host.scoreReports(), (std::vector<MemoryHost::ScoreReport>{{StageScene::MODE_SURVIVAL, 4}}));
    EXPECT_NE(storedSlot().find(R"(<survivalScore value="4"/>)"), std::string::npos) << "saved";

    // The same score again is no record and is not reported.
    replay(kPendingEvent, StageScene::MODE_SURVIVAL);
    // The record of 4 is still in the slot, so this run only equals it. A record must be beaten,
    // not matched, to be coloured and reported.
    hits(3);
    stage->getHero()->setStatus(STATUS_DEAD);
    stage->step(kFrame);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"0", "4", "0", "4", "4"}));
    EXPECT_EQ(rows().back()->getColor(), ink::colors::white);
    EXPECT_EQ(host.scoreReports().size(), 1u);
}

TEST_F(GameSceneEndTest, NextShowsTheUpgradesOverTheStageSelectButTheEndingAfterTheLastStage) {
    // Each pair holds a stage and the number of scenes expected after NEXT: two for the upgrades
    // lying on the stage select, one for the ending alone.
    for (const auto& [level, scenes] : {std::pair{1, 2u}, {GameScene::kLastStage, 1u}}) {
        replayPlayedOut(StageScene::MODE_CLASSIC, level);
        stage->step(kFrame);
        ASSERT_NE(button(GameScene::kNextTag), nullptr);
        ink::Scene* stageScene = Director::shared().getRunningScene();
        // Forgets earlier requests, so a music stop seen below can only come from the click.
        audio->clear();
        stage->pauseMenuItemClicked(button(GameScene::kNextTag));
        EXPECT_TRUE(musicStopped()) << "the next screen may start music of its own";
        frames(1, 0);
        EXPECT_NE(Director::shared().getRunningScene(), stageScene);
        EXPECT_EQ(Director::shared().getSceneCount(), scenes) << "stage " << level;
        if (level == GameScene::kLastStage) {
            EXPECT_NE(dynamic_cast<EndingScene*>(Director::shared().getRunningScene()->getChildren().front()), nullptr);
            continue;
        }
        // Closing the upgrades uncovers the scene beneath them, which shows that NEXT put the
        // stage select there first.
        Director::shared().popScene();
        frames(1, 0);
        EXPECT_NE(dynamic_cast<StageSelect*>(Director::shared().getRunningScene()->getChildren().front()), nullptr)
            << "the stage select under the upgrades";
    }
}
