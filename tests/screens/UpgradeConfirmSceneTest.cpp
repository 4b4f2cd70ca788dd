/*
 * Plays the skill purchase confirmation as a player does: a purchase that goes through, one
 * refused for lack of coins or stars, and a cancelled one. Expected prices are summed from the
 * combo tree of the active slot, so that slot has to be prepared before any price is read. Each
 * test then stores a balance, opens the confirmation for a letter path, taps a button and compares
 * the stored slot with what it held or should now hold.
 */
#include "UpgradeScreens.h"

namespace {

class UpgradeConfirmSceneTest : public UpgradeScreens {
protected:
    // The nodes that the letters lead to from the root of the slot's tree.
    static std::vector<ComboDefinition*> chain(ComboManager& tree, const std::vector<std::string>& letters) {
        // The root stands for no letter, so it is left out and the result has one node per letter.
        // The letters must spell a path that exists in the tree, as each node found is
        // dereferenced to look up the next.
        std::vector<ComboDefinition*> nodes;
        const ComboDefinition* node = tree.getRoot();
        for (const std::string& letter : letters) {
            nodes.push_back(upgrade::childWithCommand(*node, upgrade::commandOfLetter(letter)));
            node = nodes.back();
        }
        return nodes;
    }
    // Buying a skill pays for the next level of every node on its path, so the price is the sum
    // over the chain and not the last node's alone.
    static int chainCost(ComboManager& tree, const std::vector<std::string>& letters) {
        int cost = 0;
        for (const ComboDefinition* node : chain(tree, letters)) cost += tree.getUpgradeCost(node);
        return cost;
    }
    static int chainStars(ComboManager& tree, const std::vector<std::string>& letters) {
        int stars = 0;
        for (const ComboDefinition* node : chain(tree, letters)) stars += tree.getUpgradeStars(node);
        return stars;
    }
    // The slot is stored before the launch because the scene is built from it. The result is null
    // when the confirmation is not running, which callers check.
    UpgradeConfirmScene* openConfirm(const Slot& slot, std::vector<std::string> letters) {
        prepare(slot);
        EXPECT_TRUE(open([letters] { return UpgradeConfirmScene::scene(letters); }));
        return screen<UpgradeConfirmScene>();
    }
    ink::MenuItem* button(UpgradeConfirmScene* scene, int index) {
        // The loop overwrites this with each menu it meets, so the last menu among the scene's
        // children is the one used; the index is the button's position in it.
        auto* menu = dynamic_cast<ink::Menu*>(scene->getChildren()[scene->getChildrenCount() - 1]);
        for (ink::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<ink::Menu*>(child)) menu = found;
        return static_cast<ink::MenuItem*>(menu->getChildren()[static_cast<std::size_t>(index)]);
    }
    ink::MenuItem* upgradeButton(UpgradeConfirmScene* scene) { return button(scene, 0); }
    ink::MenuItem* cancelButton(UpgradeConfirmScene* scene) { return button(scene, 1); }
    // Dereferences the active slot, so prepareCharacterData has to have run first.
    static ComboManager& slotTree() { return *DataManager::sharedManager()->activeData->comboManager; }
};

// The two paths share their first two nodes and part at the third, so buying one shows in the
// price of the other.
const std::vector<std::string> kPPK{"P", "P", "K"};
const std::vector<std::string> kPPP{"P", "P", "P"};

TEST_P(UpgradeConfirmSceneTest, BuyingASkillRaisesEveryNodeOfItsChainAndTheSharedOnesShowIt) {
    DataManager* data = DataManager::sharedManager();
    data->prepareCharacterData(0);
    const int cost = chainCost(slotTree(), kPPK);
    const int stars = chainStars(slotTree(), kPPK);
    const int pppCostBefore = chainCost(slotTree(), kPPP);
    // Kept as plain numbers, since the nodes compared with them later come from a tree loaded
    // again.
    std::vector<int> levelsBefore;
    for (const ComboDefinition* node : chain(slotTree(), kPPK)) levelsBefore.push_back(node->getCurrentLevel());

    // Seven coins over the price make the remaining 7 show that exactly the chain's cost was
    // taken; the stars just meet the requirement, so equality has to be enough.
    UpgradeConfirmScene* confirm = openConfirm({.coins = cost + 7, .stars = stars}, kPPK);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getUpgradeCost(), cost);
    EXPECT_EQ(confirm->getStarRequirement(), stars);
    // The description names the level being bought: with the last node at level 1 it has to
    // contain "Level : 2/".
    EXPECT_NE(confirm->getDescription().find("Level : " + std::to_string(levelsBefore.back() + 1) + "/"), std::string::npos)
        << confirm->getDescription();
    EXPECT_TRUE(confirm->getHero()->getPreview());
    EXPECT_TRUE(confirm->getCoinsLabel()->getFontFile().ends_with("fonts/display-bold.otf"))
        << "the game's display face: " << confirm->getCoinsLabel()->getFontFile();
    frames(20);
    shot("upgradeConfirm", "midPreview");

    tapNode(upgradeButton(confirm));
    SkillUpgrade* skills = screen<SkillUpgrade>();
    ASSERT_NE(skills, nullptr) << "a purchase ends on a new skill screen";
    EXPECT_EQ(skills->getHero()->getCoins(), 7);

    // As the next launch reads the slot.
    CharacterData* stored = reloadedSlot();
    EXPECT_EQ(stored->coins, 7);
    const std::vector<ComboDefinition*> bought = chain(*stored->comboManager, kPPK);
    for (std::size_t i = 0; i < bought.size(); ++i) {
        EXPECT_EQ(bought[i]->getCurrentLevel(), levelsBefore[i] + 1) << kPPK[i];
        EXPECT_FALSE(bought[i]->isDisabled()) << kPPK[i];
        EXPECT_FALSE(bought[i]->isPreview()) << kPPK[i];
    }
    const std::vector<ComboDefinition*> shared = chain(*stored->comboManager, kPPP);
    EXPECT_EQ(shared[0], bought[0]);
    EXPECT_EQ(shared[1], bought[1]);
    const int pppCostAfter = chainCost(*stored->comboManager, kPPP);
    // The first two nodes went up a level with the other purchase while the third did not, so any
    // difference comes from those two.
    EXPECT_NE(pppCostAfter, pppCostBefore) << "the shared nodes' next levels cost differently";

    // "P", "P", "P" on the confirmation now shows the raised levels and their prices.
    prepare({.coins = 0});
    ink::Director::shared().replaceScene(UpgradeConfirmScene::scene(kPPP));
    frames(2);
    UpgradeConfirmScene* next = screen<UpgradeConfirmScene>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getUpgradeCost(), pppCostAfter);
    EXPECT_NE(next->getDescription().find("Cost : " + std::to_string(pppCostAfter)), std::string::npos);
}

TEST_P(UpgradeConfirmSceneTest, MoneyIsCheckedBeforeStarsAndAWarningChangesNothing) {
    DataManager::sharedManager()->prepareCharacterData(0);
    const int cost = chainCost(slotTree(), kPPP);
    const int stars = chainStars(slotTree(), kPPP);
    // With a requirement of 0 the second case would store no stars and still meet it, so no star
    // warning could show.
    ASSERT_GT(stars, 0);
    const struct {
        int coins, stars;
        const char* warning;
        const char* screenshotName;
    } cases[] = {
        {cost - 1, stars - 1, "Not enough money.", "moneyWarning"},
        {cost, stars - 1, "Not enough star scores.", "starWarning"},
    };
    for (const auto& c : cases) {
        prepare({.coins = c.coins, .stars = c.stars});
        // Only a first case without a running scene launches the game; a later one swaps in a new
        // confirmation, built after its balance was stored.
        if (ink::Director::shared().getRunningScene()) {
            ink::Director::shared().replaceScene(UpgradeConfirmScene::scene(kPPP));
            frames(2);
        } else {
            ASSERT_TRUE(open([] { return UpgradeConfirmScene::scene(kPPP); }));
        }
        UpgradeConfirmScene* confirm = screen<UpgradeConfirmScene>();
        ASSERT_NE(confirm, nullptr);
        const std::string before = storedSlot();
        tapNode(upgradeButton(confirm));
        // The same scene object still running means that the refused purchase led nowhere.
        ASSERT_EQ(screen<UpgradeConfirmScene>(), confirm) << c.warning;
        ink::Node* warning = confirm->getChildByTag(UpgradeConfirmScene::kWarningTag);
        ASSERT_NE(warning, nullptr) << c.warning;
        EXPECT_EQ(textsUnder(warning).front(), c.warning);
        EXPECT_EQ(storedSlot(), before) << c.warning;
        shot("upgradeConfirm", c.screenshotName);
        tapNode(warning->getChildren().back()->getChildren().front());  // "OK"
        EXPECT_EQ(confirm->getChildByTag(UpgradeConfirmScene::kWarningTag), nullptr);
    }
}

TEST_P(UpgradeConfirmSceneTest, CancelLeavesTheStoredSlotAsItWas) {
    // 120 stars are stored as 40 stages of three; the ample balance leaves the cancel button as
    // the reason nothing is bought.
    UpgradeConfirmScene* confirm = openConfirm({.coins = 100000, .stars = 120}, kPPP);
    ASSERT_NE(confirm, nullptr);
    const std::string before = storedSlot();
    frames(30);
    tapNode(cancelButton(confirm));
    EXPECT_NE(screen<SkillUpgrade>(), nullptr);
    // Ten more frames let a save made shortly after leaving show up in the comparison too.
    frames(10);
    EXPECT_EQ(storedSlot(), before);
    EXPECT_TRUE(audio->playedEffects().back().ends_with("sound/click2.wav"));
}

UPGRADE_SCREENS_AT_BOTH_WIDTHS(UpgradeConfirmSceneTest);

}  // namespace
