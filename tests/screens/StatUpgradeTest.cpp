/*
 * Runs the stat upgrade screen through choosing a stat, buying a level, being refused and paging
 * through the first-time guide. Expected prices and gains are asked of DataManager, so they follow
 * its tables instead of being written out here. A purchase rebuilds the screen, so values needed
 * for comparison are read from the old one first and the new one is fetched afterwards. Results
 * are checked both on the hero shown and in the stored slot.
 */
#include <cstdio>

#include "UpgradeScreens.h"

namespace {

class StatUpgradeTest : public UpgradeScreens {
protected:
    // The slot is prepared before the scene is built from it. EXPECT is used because GoogleTest's
    // ASSERT macros can't stand in a function that returns a value; callers get the screen pointer
    // to check.
    StatUpgrade* openStats(const Slot& slot) {
        prepare(slot);
        EXPECT_TRUE(open([] { return StatUpgrade::scene(); }));
        return screen<StatUpgrade>();
    }
    static int levelOf(const std::string& stat) {
        return DataManager::sharedManager()->activeData->getValueForKey(makeKeyLevel(stat));
    }
    // Cost is looked up by the level to be reached, so a stat at level 1 asks for the price of
    // level 2. It reads the active slot, which must have been prepared first.
    static int priceOfNext(const std::string& stat) {
        return DataManager::sharedManager()->getCostPerLevel(levelOf(stat) + 1, stat);
    }
    static int increaseOfNext(const std::string& stat) {
        return DataManager::sharedManager()->getIncreaseAmountByLevel(levelOf(stat) + 1, stat);
    }
    // The "%d/%d" read-out on a stat's button.
    static std::string levelText(const StatUpgrade* stats, int tag) {
        const std::vector<std::string> texts = textsUnder(stats->statButton(tag));
        // The button should hold two texts, the second being the read-out. Any other number gives
        // an empty string, which fails the caller's comparison instead of reading past the end.
        return texts.size() == 2 ? texts[1] : "";
    }
};

TEST_P(StatUpgradeTest, ExactlyThePriceBuysTheLevelAndLeavesNothing) {
    // The slot is made active before the price is asked, since the price depends on its level and
    // then becomes the coins the screen is opened with.
    DataManager::sharedManager()->prepareCharacterData(0);
    const int price = priceOfNext("power");
    const int increase = increaseOfNext("power");
    StatUpgrade* stats = openStats({.coins = price});
    ASSERT_NE(stats, nullptr);
    // Read now, because the purchase replaces this screen along with its hero.
    const int powerBefore = stats->getHero()->getPower();
    EXPECT_TRUE(stats->getCoinsLabel()->getFontFile().ends_with("fonts/display-bold.otf"))
        << "the game's display face: " << stats->getCoinsLabel()->getFontFile();
    EXPECT_GT(stats->getCoinsLabel()->getOutlineWidth(), 1) << "edged as the game's figures are";
    EXPECT_FALSE(stats->getDescriptionPanel()->isVisible()) << "nothing chosen yet";
    EXPECT_FALSE(stats->getUpgradeButton()->isEnabled());
    shot("statUpgrade", "nothingChosen");

    // Tag 17 is the power button, as the increase label confirms.
    tapNode(stats->statButton(17));
    EXPECT_TRUE(stats->getDescriptionPanel()->isVisible());
    EXPECT_EQ(stats->getIncreaseLabel()->getString(), "POWER + " + std::to_string(increase));
    EXPECT_EQ(stats->getUpgradeCost(), price);
    EXPECT_TRUE(stats->getUpgradeButton()->isEnabled());
    EXPECT_TRUE(stats->statButton(17)->isSelected()) << "the chosen stat stays highlighted";
    shot("statUpgrade", "statChosen");
    ASSERT_TRUE(walkFocusTo(*stats->getUpgradeButton())) << "the keys reach the buy button";
    frame();
    shot("statUpgrade", "buyFocused");

    tapNode(stats->getUpgradeButton());
    StatUpgrade* rebuilt = screen<StatUpgrade>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, stats) << "the screen rebuilds after a purchase";
    EXPECT_EQ(rebuilt->getHero()->getCoins(), 0);
    EXPECT_EQ(rebuilt->getHero()->getPower(), powerBefore + increase);
    EXPECT_EQ(rebuilt->getCoinsLabel()->getString(), "0");
    // The choice does not carry over to the rebuilt screen, so buying again needs a new tap on a
    // stat.
    EXPECT_EQ(rebuilt->getSelectedItem(), nullptr);
    EXPECT_TRUE(audio->playedEffects().back().ends_with("sound/impact.wav"));

    // The slot is read back from storage, which shows that the purchase was saved and not only
    // applied to the hero on screen.
    CharacterData* stored = reloadedSlot();
    EXPECT_EQ(stored->coins, 0);
    EXPECT_EQ(stored->powerLevel, 2);
    EXPECT_EQ(stored->power, powerBefore + increase);
    char expected[32];
    std::snprintf(expected, sizeof expected, "2/%d", DataManager::sharedManager()->getMaxLevelForKey("power"));
    EXPECT_EQ(levelText(rebuilt, 17), expected);
}

TEST_P(StatUpgradeTest, HpRaisesTheMaximumAndTheCurrentHp) {
    DataManager::sharedManager()->prepareCharacterData(0);
    const int increase = increaseOfNext("hp");
    StatUpgrade* stats = openStats({.coins = 100000});
    const int maxBefore = stats->getHero()->getMaxHp();
    const int hpBefore = stats->getHero()->getHP();
    tapNode(stats->statButton(16));
    tapNode(stats->getUpgradeButton());
    const Stickman* hero = screen<StatUpgrade>()->getHero();
    EXPECT_EQ(hero->getMaxHp(), maxBefore + increase);
    // Current HP rises by the same amount as the maximum rather than being filled up, so damage
    // already taken remains.
    EXPECT_EQ(hero->getHP(), hpBefore + increase);
    EXPECT_EQ(reloadedSlot()->hpLevel, 2);
}

TEST_P(StatUpgradeTest, AStatAtItsMaximumCannotRise) {
    DataManager* data = DataManager::sharedManager();
    data->prepareCharacterData(0);
    const int max = data->getMaxLevelForKey("rage");
    data->activeData->rageLevel = max;
    // The top level is saved before the screen opens; the read-out below, the maximum over itself,
    // shows that it reached the screen.
    data->saveActiveCharacterData();
    StatUpgrade* stats = openStats({.coins = 100000});
    tapNode(stats->statButton(21));
    EXPECT_EQ(stats->getIncreaseLabel()->getString(), "RAGE + 0");
    EXPECT_FALSE(stats->getUpgradeButton()->isEnabled());
    EXPECT_EQ(levelText(stats, 21), std::to_string(max) + "/" + std::to_string(max));
    // The whole stored slot is compared as text, so a change to any stored value would show, not
    // just one to coins or rage.
    const std::string before = storedSlot();
    tapNode(stats->getUpgradeButton());
    EXPECT_EQ(screen<StatUpgrade>(), stats) << "a disabled button buys nothing";
    EXPECT_EQ(storedSlot(), before);
}

TEST_P(StatUpgradeTest, TooFewCoinsWarnsAndChangesNothing) {
    DataManager::sharedManager()->prepareCharacterData(0);
    const int price = priceOfNext("defense");
    // One coin short is the nearest refusal; the exact price is accepted in the test above.
    StatUpgrade* stats = openStats({.coins = price - 1});
    const std::string before = storedSlot();
    tapNode(stats->statButton(19));
    const ink::Vec2 centre{stats->getContentSize().width / 2, 160};
    // Sampled before the buy button is tapped, so the difference afterwards is the panel and not
    // the screen's own picture.
    const ink::Color4B uncovered = pixel(centre);
    tapNode(stats->getUpgradeButton());
    EXPECT_NE(pixel(centre), uncovered) << "the notice panel shows over the screen";
    ink::Node* warning = stats->getChildByTag(StatUpgrade::kWarningTag);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getZOrder(), 1000);
    EXPECT_EQ(textsUnder(warning).front(), "Not enough money.");
    EXPECT_FALSE(stats->getUpgradeButton()->isEnabled());
    // The stat menu stops taking touches under the panel, so the choice can't change until OK is
    // tapped.
    EXPECT_FALSE(static_cast<ink::Layer*>(stats->getChildByTag(StatUpgrade::kStatMenuTag))->isTouchEnabled());
    EXPECT_EQ(storedSlot(), before);
    shot("statUpgrade", "warning");

    // The panel's last child is its menu, and the first item in that is the OK button.
    tapNode(warning->getChildren().back()->getChildren().front());  // "OK"
    EXPECT_EQ(stats->getChildByTag(StatUpgrade::kWarningTag), nullptr);
    EXPECT_TRUE(stats->getUpgradeButton()->isEnabled());
    EXPECT_TRUE(static_cast<ink::Layer*>(stats->getChildByTag(StatUpgrade::kStatMenuTag))->isTouchEnabled());
    EXPECT_EQ(stats->getHero()->getCoins(), price - 1);
}

TEST_P(StatUpgradeTest, TheGuideShowsItsThreePagesOnceAfterANewGame) {
    StatUpgrade* stats = openStats({.guidesSeen = false});
    // The page is looked up afresh each time, since a tap can change or remove it.
    const auto page = [&] { return stats->getChildByTag(StatUpgrade::kGuidePageTag); };
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getAnchorPoint(), ink::Vec2(1, 0));
    shot("statUpgrade", "guide");
    tapAt({100, 100});
    EXPECT_EQ(page()->getAnchorPoint(), ink::Vec2(0, 0)) << "page 2 stands at the left";
    tapAt({100, 100});
    ASSERT_NE(page(), nullptr);
    // The flag stays false on the third page; only the tap that closes it marks the guide as seen.
    EXPECT_FALSE(DataManager::sharedManager()->showedStatUpgradeGuide);
    tapAt({100, 100});
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(stats->getChildByTag(StatUpgrade::kGuideMenuTag), nullptr);
    EXPECT_TRUE(host.getBool("showedStatUpgradeGuide", false)) << "stored, so a restart does not show it again";

    // Starting up again takes the flag from storage instead of relying on the value left in
    // memory.
    DataManager::sharedManager()->startUp();  // the next launch
    ink::Director::shared().replaceScene(StatUpgrade::scene());
    frames(2);
    EXPECT_EQ(screen<StatUpgrade>()->getChildByTag(StatUpgrade::kGuidePageTag), nullptr);
}

TEST_P(StatUpgradeTest, UnderTheGuideTheScreenTakesNoTap) {
    // There are coins enough for any refusal to come from the guide and not from the price.
    StatUpgrade* stats = openStats({.coins = 100000, .guidesSeen = false});
    const auto page = [&] { return stats->getChildByTag(StatUpgrade::kGuidePageTag); };
    ASSERT_NE(page(), nullptr);
    // Where a stat, the buy button and EXIT stand, under the guide's pages.
    tapNode(stats->statButton(17));
    // Each tap turns one page wherever it lands, so after the taps on the stat and the buy button
    // the third page is still up.
    ASSERT_NE(page(), nullptr);
    tapNode(stats->getUpgradeButton());
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(stats->getSelectedItem(), nullptr) << "no stat was chosen under the guide";
    EXPECT_EQ(screen<StatUpgrade>(), stats);
    EXPECT_EQ(stats->getHero()->getCoins(), 100000) << "no coin was spent under the guide";
    // The third tap closes the guide at the very spot where EXIT stands, which shows that one tap
    // is not used twice.
    tapNode(stats->getChildByTag(StatUpgrade::kButtonMenuTag)->getChildByTag(StatUpgrade::kExitTag));
    EXPECT_EQ(page(), nullptr) << "three taps, three pages";
    EXPECT_EQ(screen<StatUpgrade>(), stats) << "and EXIT under the last did not leave";
}

// GoogleTest runs a TEST_P body only for the parameters it is instantiated with, so without this
// line none of the tests above would run.
UPGRADE_SCREENS_AT_BOTH_WIDTHS(StatUpgradeTest);

}  // namespace
