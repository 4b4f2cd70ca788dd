/*
 * Plays the skill upgrade screen, with its list, preview, rating request, guide and ways out, by
 * writing a save slot, opening the scene and tapping what it shows. Most tests go through
 * openSkills, which prepares the slot first because the list's order and marks depend on the coins
 * and stars in it. They then pick a cell by its command letters, such as "PK", and compare the
 * labels with figures asked of the screen itself, so a change of prices or damage in the data does
 * not break them. The rating tests also set launch counters on the host before starting. Cells,
 * leaves and panels belong to the screen they came from and must be fetched again once it is
 * replaced.
 */
#include <algorithm>

#include "UpgradeScreens.h"
#include "engine/backends/Backend.h"
#include "screens/MainMenu.h"

namespace {

// The opening helpers check with EXPECT, which does not stop the test, and may hand back null, so
// a caller should check the pointer before using it.
class SkillUpgradeTest : public UpgradeScreens {
protected:
    SkillUpgrade* openSkills(const Slot& slot) {
        prepare(slot);
        EXPECT_TRUE(open([] { return SkillUpgrade::scene(); }));
        return screen<SkillUpgrade>();
    }
    // Gives the skills in the order of their cells, as letters. Plain strings outlive the screen,
    // so the order can be compared with that of a later one.
    static std::vector<std::string> listed(const SkillUpgrade* skills) {
        std::vector<std::string> letters;
        for (const auto& cell : skills->getTableView()->getInnerLayer()->getCells())
            letters.push_back(lettersOf(static_cast<SkillTableBtn*>(cell.get())->getSkill()));
        return letters;
    }
    // The same label carries the damage of a learned skill and the message for one not learned, so
    // both are read through here.
    static std::string damageText(const SkillUpgrade* skills) {
        return static_cast<ink::LabelBMFont*>(skills->getDescriptionPanel()->getChildByTag(SkillUpgrade::kDamageTag))
            ->getString();
    }
    // Returned as a plain node because the panel mixes label classes: the price is a LabelTTF, the
    // damage a LabelBMFont. The caller casts.
    static ink::Node* descriptionLabel(const SkillUpgrade* skills, int tag) {
        return skills->getDescriptionPanel()->getChildByTag(tag);
    }
    // A slot whose combo tree is `tree` lists no skill, and a tap where the list would be
    // selects nothing and leaves the buy button off.
    template <class TapPoint>
    void expectAnEmptyList(const std::string& tree, TapPoint tapPoint) {
        DataManager* data = DataManager::sharedManager();
        data->prepareCharacterData(0);
        // The tree is loaded and saved before openSkills prepares the slot again with coins, so
        // the test depends on that second preparation keeping the stored tree.
        ASSERT_TRUE(data->activeData->comboManager->loadComboDefinitionFromString(tree));
        data->saveActiveCharacterData();
        SkillUpgrade* skills = openSkills({.coins = 100000});
        ASSERT_NE(skills, nullptr);
        EXPECT_TRUE(skills->getSkills().empty());
        EXPECT_TRUE(skills->getTableView()->getInnerLayer()->getCells().empty());
        // The point is worked out from the clipping region once the screen is open, so it falls
        // inside the list at whichever width is running.
        tapAt(tapPoint(skills->getTableView()->getClipNode()->getClippingRegion()));
        EXPECT_EQ(skills->getSelectedCell(), nullptr);
        // What keeps the button off is the missing selection, not the purse: with a skill chosen
        // it is on even at 0 coins.
        EXPECT_FALSE(skills->getUpgradeButton()->isEnabled());
    }
    // The twelfth launch, with the rating request due since the fifth.
    SkillUpgrade* openWithRatingDue(int coins) {
        host.setInt("launchCount", 11);  // the launch makes it 12
        host.setInt("nextReviewRequestCount", 5);
        prepare({.coins = coins});
        DataManager::sharedManager()->setHasReviewed(false);
        // The counters and the review flag are all set before this call and the opening, so that
        // the visit finds the request due: launch 12 is past 5.
        DataManager::sharedManager()->startUp();
        EXPECT_TRUE(open([] { return SkillUpgrade::scene(); }));
        return screen<SkillUpgrade>();
    }
    void backgroundAndForeground() {
        // Hiding and showing are a frame apart, so the game spends a frame in the background
        // instead of getting both events together. The two frames afterwards let the screen react
        // to the return.
        backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Hidden);
        frame();
        backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Shown);
        frames(2);
    }
};

TEST_P(SkillUpgradeTest, TheAffordableSkillLeadsTheListWithItsMark) {
    // With nothing to spend the list is in the order of the tree.
    SkillUpgrade* skills = openSkills({.coins = 0});
    const std::vector<std::string> treeOrder = listed(skills);
    // With fewer than three skills, the later check that the others keep their order would compare
    // one entry at most.
    ASSERT_GE(treeOrder.size(), 3u);
    for (const Skill& skill : skills->getSkills())
        for (const auto& node : skill) EXPECT_NE(node->getCommand(), COMMAND_JUMP_KICK) << "air attacks are not listed";
    EXPECT_EQ(treeOrder.size(), skills->getSkills().size());

    // The cheapest skill that can rise, by coins then stars, and a budget of exactly its price.
    const Skill* cheapest = nullptr;
    SkillUpgrade::ComboDetail price;
    for (const Skill& skill : skills->getSkills()) {
        if (!upgrade::canRise(*skill.back())) continue;
        const auto detail = skills->getComboDetail(skill.back().get());
        // Fewer coins win, and stars decide between equal coins: 300 coins and 2 stars beat 300
        // and 3, but lose to 299 with any number of stars. On a full tie the earlier skill stays.
        // The price is read only once a first skill has set it.
        if (!cheapest || detail.cost < price.cost || (detail.cost == price.cost && detail.stars < price.stars)) {
            cheapest = &skill;
            price = detail;
        }
    }
    ASSERT_NE(cheapest, nullptr);
    // Kept as letters because the pointer refers to a skill of the old screen, which is about to
    // be replaced.
    const std::string chosen = lettersOf(*cheapest);
    // Skills that cost more coins, or as many coins and more stars, stay out of reach of this
    // budget, so a single mark is expected.
    prepare({.coins = price.cost, .stars = price.stars});
    ink::Director::shared().replaceScene(SkillUpgrade::scene());
    frames(2);
    skills = screen<SkillUpgrade>();
    ASSERT_NE(skills, nullptr);
    const std::vector<std::string> order = listed(skills);
    ASSERT_EQ(order.front(), chosen);
    // Takes the chosen skill out of the old order to get what should follow it: with a tree order
    // A, B, C and B chosen, the new list must read B, A, C.
    std::vector<std::string> rest = treeOrder;
    rest.erase(std::find(rest.begin(), rest.end(), chosen));
    EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()), rest) << "the others keep the tree's order";

    const auto& cells = skills->getTableView()->getInnerLayer()->getCells();
    ink::Node* mark = cells.front()->getChildByTag(SkillUpgrade::kUpgradeMarkTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getNumberOfRunningActions(), 1u) << "the mark blinks";
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->getChildByTag(SkillUpgrade::kUpgradeMarkTag), nullptr) << order[i];
}

TEST_P(SkillUpgradeTest, AnUnlearnedSkillIsDescribedButNotPerformed) {
    SkillUpgrade* skills = openSkills({.coins = 0});
    SkillTableBtn* cell = cellFor(skills, "KKK");
    ASSERT_NE(cell, nullptr);
    // A precondition of the test: if the default tree ever starts with this skill learned, it
    // stops here instead of failing on the texts below.
    ASSERT_EQ(cell->getLeaf()->getCurrentLevel(), 0);
    EXPECT_FALSE(skills->getDescriptionPanel()->isVisible());
    tapCell(cell);
    EXPECT_EQ(skills->getSelectedCell(), cell);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(damageText(skills), "You haven't learned\nthis skill.");
    EXPECT_EQ(skills->getCommands(), (std::vector<std::string>{"K", "K", "K"}));
    const auto detail = skills->getComboDetail(cell->getLeaf());
    EXPECT_EQ(static_cast<ink::LabelTTF*>(descriptionLabel(skills, SkillUpgrade::kPriceTag))->getString(),
              std::to_string(detail.cost));
    EXPECT_TRUE(descriptionLabel(skills, SkillUpgrade::kStarTag)->isVisible());
    // The button is on with an empty purse because it opens the skill's detail; choosing an
    // unlearned skill is enough.
    EXPECT_TRUE(skills->getUpgradeButton()->isEnabled());
    EXPECT_EQ(skills->getPreviewBackground()->getChildrenCount(), 3u) << "the skill's icons";
    // Looks after each frame, not just at the end, so that even a short move or attack that
    // returned to the start would be caught.
    for (int i = 0; i < 60; ++i) {
        frame();
        ASSERT_EQ(skills->getHero()->getStatus(), STATUS_STANDING);
        ASSERT_EQ(skills->getHero()->getObjPosition(), skills->getStartPoint());
    }
}

TEST_P(SkillUpgradeTest, ALearnedSkillIsPerformedOnceInThePreview) {
    SkillUpgrade* skills = openSkills({.coins = 0});
    // The preview runs slowed down, so the frame counts below cover less game time than usual: 15
    // frames give what 12 would at full speed.
    EXPECT_FLOAT_EQ(ink::Director::shared().getScheduler().getTimeScale(), 0.8f);
    SkillTableBtn* cell = cellFor(skills, "PK");
    ASSERT_NE(cell, nullptr);
    ASSERT_GT(cell->getLeaf()->getCurrentLevel(), 0);
    tapCell(cell);
    EXPECT_EQ(damageText(skills), "Damage : " + std::to_string(skills->getComboDetail(cell->getLeaf()).damage));
    ASSERT_TRUE(until([&] { return skills->getHero()->getStatus() == STATUS_ATTACKING; }, 120));
    frames(15);  // to the punch's reach
    shot("skillUpgrade", "midPreview");
    const ink::Rect area = skills->getPreviewBackground()->getBoundingBox();
    // Compares the hero's position with the preview's box directly, which holds as long as both
    // are measured in the same parent's space.
    EXPECT_TRUE(area.containsPoint(skills->getHero()->getPosition())) << "the hero fights inside the preview";
    ASSERT_TRUE(until([&] { return skills->getHero()->getStatus() == STATUS_STANDING; }, 300));
    // Extra time after the hero has come to rest, in which a looping replay would set him moving
    // again.
    frames(30);
    EXPECT_EQ(skills->getHero()->getStatus(), STATUS_STANDING) << "the replay is not restarted";
}

TEST_P(SkillUpgradeTest, EveryCellNamesItsSkill) {
    SkillUpgrade* skills = openSkills({.coins = 0});
    std::vector<std::string> names;
    for (const auto& cell : skills->getTableView()->getInnerLayer()->getCells()) {
        const auto* name = dynamic_cast<ink::LabelBMFont*>(cell->getChildByTag(SkillUpgrade::kSkillNameTag));
        ASSERT_NE(name, nullptr) << lettersOf(static_cast<SkillTableBtn*>(cell.get())->getSkill());
        EXPECT_FALSE(name->getString().empty());
        names.push_back(name->getString());
    }
    ASSERT_FALSE(names.empty());
    // Sorting brings equal names next to each other, which is what adjacent_find needs to spot a
    // repeat.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no two skills share a name";
    for (const auto& [letters, name] : {std::pair{"PK", "ONE-TWO KICK"}, {"PPPP", "POWER PUNCH"}}) {
        SkillTableBtn* cell = cellFor(skills, letters);
        ASSERT_NE(cell, nullptr) << letters;
        EXPECT_EQ(static_cast<ink::LabelBMFont*>(cell->getChildByTag(SkillUpgrade::kSkillNameTag))->getString(), name);
    }
    // The cell is looked up again and reached with the keys, as a player without touch would; the
    // frame after it lets the focus be drawn for the shot.
    ASSERT_TRUE(walkFocusTo(*cellFor(skills, "PK"))) << "the keys reach the cells";
    frame();
    shot("skillUpgrade", "focusedCell");
}

// Chosen on the list and opened with UPGRADE, the detail names the skill, says what it does
// and which buttons make it, and shows its figures now (as the list said) and at the next level.
TEST_P(SkillUpgradeTest, TheDetailShowsTheSkillNowAndAtItsNextLevel) {
    const struct {
        const char* letters;
        const char* name;
        const char* keys;
    } cases[] = {{"PK", "ONE-TWO KICK", "PUNCH, KICK"}, {"PPPP", "POWER PUNCH", "PUNCH, PUNCH, PUNCH, PUNCH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        // Each case starts from a reset director, because the one before ended on the detail
        // screen.
        ink::Director::shared().reset();
        SkillUpgrade* skills = openSkills({.coins = 0});
        SkillTableBtn* cell = cellFor(skills, c.letters);
        ASSERT_NE(cell, nullptr);
        const ComboDefinition* leaf = cell->getLeaf();
        const bool learned = leaf->getCurrentLevel() > 0;
        // The detail adds the level to the damage, counted against the number of the leaf's
        // actions: a skill at level 1 with five actions reads "Level : 1/5". The text is made
        // here, while the list screen is still the running one.
        const std::string now = learned ? "Damage : " + std::to_string(skills->getComboDetail(leaf).damage) +
                                              "\nLevel : " + std::to_string(leaf->getCurrentLevel()) + "/" +
                                              std::to_string(leaf->getActions().size())
                                        : "Not learned\nyet";
        tapCell(cell);
        if (learned) {
            EXPECT_EQ(damageText(skills), "Damage : " + std::to_string(skills->getComboDetail(leaf).damage));
        }
        // Works at 0 coins, since this button leads to the detail and takes no payment itself.
        tapNode(skills->getUpgradeButton());
        UpgradeConfirmScene* detail = screen<UpgradeConfirmScene>();
        ASSERT_NE(detail, nullptr) << "UPGRADE opens the detail";
        ink::Node* panel = detail->getChildByTag(UpgradeConfirmScene::kPanelTag);
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> texts = textsUnder(panel);
        // Looks for each text anywhere under the panel, so the test fixes what the detail says but
        // not the order or place of its labels.
        for (const std::string& expected : {std::string(c.name), std::string(c.keys), std::string("NOW"),
                                            std::string("NEXT LEVEL"), now, detail->getDescription()})
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
        shot("upgradeConfirm", std::string("detail") + c.letters);
    }
}

TEST_P(SkillUpgradeTest, ASkillAtItsMaximumShowsNoPrice) {
    DataManager* data = DataManager::sharedManager();
    data->prepareCharacterData(0);
    ComboManager* tree = data->activeData->comboManager.get();
    ComboDefinition* leaf = tree->getRoot()->getChildren()[1]->getChildren()[1].get();  // "P", "K"
    // The level counts the actions reached, so the number of actions is the highest there is. It
    // must be saved before the screen is opened on the slot.
    leaf->setCurrentLevel(static_cast<int>(leaf->getActions().size()));
    data->saveActiveCharacterData();
    // Plenty of coins and stars, so that a missing mark and a button that is off can be due to the
    // maximum alone and not to a price out of reach.
    SkillUpgrade* skills = openSkills({.coins = 1000000, .stars = 120});
    SkillTableBtn* cell = cellFor(skills, "PK");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(labelText(cell), "Level : MAX");
    EXPECT_EQ(cell->getChildByTag(SkillUpgrade::kUpgradeMarkTag), nullptr);
    tapCell(cell);
    EXPECT_FALSE(descriptionLabel(skills, SkillUpgrade::kPriceTag)->isVisible());
    EXPECT_FALSE(descriptionLabel(skills, SkillUpgrade::kStarTag)->isVisible());
    EXPECT_FALSE(skills->getUpgradeButton()->isEnabled());
}

TEST_P(SkillUpgradeTest, AHeroWithOnlyAirAttacksHasAnEmptyList) {
    // The second action has a price, so this skill could be upgraded; it is left out because it is
    // an air attack, not for want of a next level.
    expectAnEmptyList(
        R"(<items><item command="jk"><actions><action name="jumpKick" damageMultiplier="1"/>)"
        R"(<action name="jumpKick" damageMultiplier="1.2" cost="400" stars="2"/></actions></item></items>)",
        [](const ink::Rect& view) { return ink::Point{view.getMidX(), view.getMidY()}; });
}

TEST_P(SkillUpgradeTest, AnEmptyComboTreeIsAnEmptyList) {
    // Here the tree has no items at all. The tap goes 10 points under the upper edge of the list,
    // where a first row would be.
    expectAnEmptyList("<items></items>",
                      [](const ink::Rect& view) { return ink::Point{view.getMidX(), view.getMaxY() - 10}; });
}

TEST_P(SkillUpgradeTest, TheListScrollsUnderAFinger) {
    SkillUpgrade* skills = openSkills({.coins = 0});
    VmTableViewInnerLayer* list = skills->getTableView()->getInnerLayer();
    // Without more content than the view holds there would be nothing to scroll, and the checks on
    // the position would mean nothing.
    ASSERT_GT(list->scrollLimit(), 0) << "more skills than rows";
    const ink::Rect view = skills->getTableView()->getClipNode()->getClippingRegion();
    const ink::Vec2 start{view.getMidX(), view.getMinY() + 20};
    // The began, moved and ended events share finger 7, which makes them one gesture. It starts 20
    // points above the lower edge and climbs 8 a frame, 32 in all.
    backend.touchAt(backend.currentFrame(), ink::TouchPhase::Began, 7, start);
    for (int i = 1; i <= 4; ++i) {
        frame();
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Moved, 7, start + ink::Vec2(0, 8.0f * i));
    }
    frame();
    backend.touchAt(backend.currentFrame(), ink::TouchPhase::Ended, 7, start + ink::Vec2(0, 32));
    frames(2);
    // The list follows the finger upwards, so its y turns positive, and it may not go past the
    // scroll limit.
    EXPECT_GT(list->getPositionY(), 0);
    EXPECT_LE(list->getPositionY(), list->scrollLimit());
    EXPECT_EQ(skills->getSelectedCell(), nullptr) << "a drag chooses nothing";
    // Time for the list to come to rest before the picture is taken.
    frames(30);
    shot("skillUpgrade", "scrolled");
}

TEST_P(SkillUpgradeTest, LaterAsksAgainFiveLaunchesOn) {
    SkillUpgrade* skills = openWithRatingDue(0);
    ASSERT_NE(skills, nullptr);
    ink::Node* popup = skills->getChildByTag(SkillUpgrade::kPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(skills->getTableView()->isTouchEnabled()) << "the screen behind the popup is off";
    shot("skillUpgrade", "rating");
    // The popup's buttons are in its last child. Within it the order tells them apart: YES or
    // CLOSE comes first, LATER last.
    const ink::Node* buttons = popup->getChildren().back();
    tapNode(buttons->getChildren().back());  // "LATER"
    // Counted from the present launch, not from the one the request was due at: 12 + 5 = 17, where
    // 5 + 5 would give 10.
    EXPECT_EQ(host.getInt("nextReviewRequestCount", 0), 17);
    EXPECT_EQ(skills->getChildByTag(SkillUpgrade::kPopupTag), nullptr);
    EXPECT_TRUE(skills->getTableView()->isTouchEnabled());
}

TEST_P(SkillUpgradeTest, TheRatingRewardIsPaidOnceOverTwoReturns) {
    SkillUpgrade* skills = openWithRatingDue(120);
    ASSERT_NE(skills, nullptr);
    ink::Node* popup = skills->getChildByTag(SkillUpgrade::kPopupTag);
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getChildren().back()->getChildren().front());  // "YES"
    EXPECT_EQ(host.storePageOpens(), 1);
    // Opening the store page just notes that a review is pending; the coins wait for the return to
    // the game.
    EXPECT_TRUE(skills->isReviewPending());
    EXPECT_NE(skills->getChildByTag(SkillUpgrade::kPopupTag), nullptr) << "the request stays until the player is back";

    // The reward is counted before the return counts a launch.
    const int launches = DataManager::sharedManager()->launchCount;
    backgroundAndForeground();
    EXPECT_EQ(skills->getHero()->getCoins(), 120 + SkillUpgrade::kReward);
    // Read from the stored slot too, so a reward that reached just the hero in memory would not
    // pass.
    EXPECT_EQ(reloadedSlot()->coins, 120 + SkillUpgrade::kReward);
    EXPECT_TRUE(host.getBool("hasReviewed", false));
    // The next request is pushed far away, counted from the later of the launch count and the old
    // due number: 12 launches give max(12, 5) + 10000 = 10012.
    EXPECT_EQ(host.getInt("nextReviewRequestCount", 0), std::max(launches, 5) + 10000);
    // The request and the reward use the same tag, so the popup is fetched again; the earlier
    // pointer stood for the request.
    ink::Node* reward = skills->getChildByTag(SkillUpgrade::kPopupTag);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(textsUnder(reward).front(), "Received 50,000 coins!");
    shot("skillUpgrade", "reward");

    // A second return must find no review pending, or leaving and coming back would pay again.
    backgroundAndForeground();
    EXPECT_EQ(skills->getHero()->getCoins(), 120 + SkillUpgrade::kReward) << "paid once";
    tapNode(skills->getChildByTag(SkillUpgrade::kPopupTag)->getChildren().back()->getChildren().front());  // "CLOSE"
    EXPECT_EQ(skills->getChildByTag(SkillUpgrade::kPopupTag), nullptr);
    EXPECT_TRUE(skills->getTableView()->isTouchEnabled());
}

TEST_P(SkillUpgradeTest, TheGuideShowsFivePagesWithTheScreenOff) {
    SkillUpgrade* skills = openSkills({.guidesSeen = false});
    EXPECT_FALSE(skills->getTableView()->isTouchEnabled());
    // A tap turns one page, so the fifth closes the guide. Pages 1 and 2 are anchored at their
    // lower left corner, 3 to 5 at their lower right.
    for (int page = 1; page <= 5; ++page) {
        ink::Node* shown = skills->getChildByTag(SkillUpgrade::kGuidePageTag);
        ASSERT_NE(shown, nullptr) << page;
        EXPECT_EQ(shown->getAnchorPoint(), page <= 2 ? ink::Vec2(0, 0) : ink::Vec2(1, 0)) << page;
        tapAt({200, 160});
    }
    EXPECT_EQ(skills->getChildByTag(SkillUpgrade::kGuidePageTag), nullptr);
    EXPECT_TRUE(skills->getTableView()->isTouchEnabled());
    // Stored on the host, so the guide counts as seen on later visits.
    EXPECT_TRUE(host.getBool("showedSkillUpgradeGuide", false));
    EXPECT_EQ(skills->getChildByTag(SkillUpgrade::kPopupTag), nullptr) << "no rating request on the guide's visit";
}

TEST_P(SkillUpgradeTest, ExitReturnsToTheScreenBelowAndStatsSwitchesBackAndForth) {
    prepare({.coins = 0});
    ASSERT_TRUE(open([] { return MainMenu::scene(); }));
    // Pushed over the title, not put in its place, so there is a scene below for Exit to return
    // to.
    ink::Director::shared().pushScene(SkillUpgrade::scene());
    frames(2);
    tapNode(findTagged(screen<SkillUpgrade>(), SkillUpgrade::kStatsTag));
    ASSERT_NE(screen<StatUpgrade>(), nullptr);
    EXPECT_FLOAT_EQ(ink::Director::shared().getScheduler().getTimeScale(), 1.0f) << "no fighters here";
    // Going from skills to stats and back must not pile up scenes: a single Exit afterwards has to
    // land on the title, which it would not if each switch had pushed another screen.
    tapNode(findTagged(screen<StatUpgrade>(), StatUpgrade::kSkillsTag));
    ASSERT_NE(screen<SkillUpgrade>(), nullptr);
    tapNode(findTagged(screen<SkillUpgrade>(), SkillUpgrade::kExitTag));
    EXPECT_NE(screen<MainMenu>(), nullptr) << "back where the player came from";
    EXPECT_FLOAT_EQ(ink::Director::shared().getScheduler().getTimeScale(), 1.0f);

    // The Back key leaves both screens the same way.
    for (ink::Scene* (*upgrades)() : {&SkillUpgrade::scene, &StatUpgrade::scene}) {
        ink::Director::shared().pushScene(upgrades());
        frames(2);
        // Makes sure the title is really covered; otherwise finding it after the Back key would
        // prove nothing.
        ASSERT_EQ(screen<MainMenu>(), nullptr);
        backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Back);
        frames(2);
        EXPECT_NE(screen<MainMenu>(), nullptr);
    }
}

// Gives the suite its parameters. Tests written with TEST_P do not run until the suite is
// instantiated.
UPGRADE_SCREENS_AT_BOTH_WIDTHS(SkillUpgradeTest);

}  // namespace
