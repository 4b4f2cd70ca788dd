/*
 * Checks the combo tree: reading it from XML, walking it by commands, choosing entries by level,
 * drawing random combos and writing it back. Small XML texts are put together by helpers and
 * loaded into a manager, whose root holds the items as nested nodes. `findCombo` moves the current
 * node, so the result of one call depends on those before it, and `reset` returns to the root. The
 * node's level and preview flag then decide which of its entries supplies the name and multiplier.
 * Node pointers are used only while their manager's tree is in place, as a reload replaces it.
 */
#include "combos/ComboManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Builds the XML from nested calls: `item("command=\"p\"", action("a"))` gives an item whose
// actions element holds one action named a, with child items following that element. Nothing is
// escaped, so names with special characters must be passed already escaped.
class ComboManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests load broken text on purpose, so the echo is off to keep their errors out of
        // the output. Clearing the buffer ensures a later search finds only messages from the
        // running test.
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
    }
    void TearDown() override {
        // The drain releases what was autoreleased during the test, so plain pointers obtained in
        // a test must not outlive it.
        ink::AutoreleasePool::shared().drain();
        ink::LogBuffer::setEchoToStderr(true);
    }

    // A failed load is reported with EXPECT because ASSERT needs a function returning void; the
    // manager is returned either way.
    ComboManager* load(const std::string& items) {
        ComboManager* manager = ComboManager::create();
        EXPECT_TRUE(manager->loadComboDefinitionFromString("<?xml version=\"1.0\"?><items>" + items + "</items>"));
        return manager;
    }

    static std::string item(const std::string& attributes, const std::string& actions, const std::string& children = "") {
        return "<item " + attributes + "><actions>" + actions + "</actions>" + children + "</item>";
    }
    static std::string action(const std::string& name, const std::string& more = "") {
        return "<action name=\"" + name + "\" " + more + "/>";
    }
};

TEST_F(ComboManagerTest, ReadsCommandsFlagsLevelsAndEntries) {
    ComboManager* manager = load(
        item("command=\"p\"", action("punch1", "damageMultiplier=\"1.5\" cost=\"100\" stars=\"3\"") + action("punch1b"),
             item("command=\"k\" dash=\"YES\"", action("kick2"))) +
        item("command=\"jk\" disabled=\"YES\"", action("airKick"), item("command=\"p\"", action("x"))) +
        item("command=\"zz\" currentLevel=\"3\"", action("odd")));
    const auto& top = manager->getRoot()->getChildren();
    // The size is asserted before any indexing, so a short tree ends the test instead of reading
    // past the list.
    ASSERT_EQ(top.size(), 3u);

    const ComboDefinition& punch = *top[0];
    EXPECT_EQ(punch.getCommand(), COMMAND_PUNCH);
    EXPECT_EQ(punch.getCurrentLevel(), 1);
    ASSERT_EQ(punch.getActions().size(), 2u);
    EXPECT_EQ(punch.getActions()[0]->name, "punch1");
    EXPECT_FLOAT_EQ(punch.getActions()[0]->damageMultiplier, 1.5f);
    EXPECT_EQ(punch.getActions()[0]->cost, 100);
    EXPECT_EQ(punch.getActions()[0]->stars, 3);
    // The second action gives neither attribute, so these are the defaults: multiplier 1 and cost
    // 0.
    EXPECT_FLOAT_EQ(punch.getActions()[1]->damageMultiplier, 1.0f);
    EXPECT_EQ(punch.getActions()[1]->cost, 0);
    ASSERT_EQ(punch.getChildren().size(), 1u);
    EXPECT_TRUE(punch.getChildren()[0]->isDash());
    EXPECT_EQ(punch.getChildren()[0]->getParent(), &punch);

    // Without "currentLevel": 0 when disabled or under a disabled parent, else 1.
    EXPECT_EQ(top[1]->getCommand(), COMMAND_JUMP_KICK);
    EXPECT_TRUE(top[1]->isDisabled());
    EXPECT_EQ(top[1]->getCurrentLevel(), 0);
    // This child is not disabled itself; it gets level 0 from its parent.
    EXPECT_EQ(top[1]->getChildren()[0]->getCurrentLevel(), 0);
    // An unknown command does not drop the item: it stays in the tree without a command. Its level
    // 3 is also kept as written, although it has just one entry.
    EXPECT_EQ(top[2]->getCommand(), COMMAND_NONE);
    EXPECT_EQ(top[2]->getCurrentLevel(), 3);
}

// Broken markup and a well-formed document with a different root element must both be refused.
// Every query on the empty tree still has to answer, with null for nodes and 0 for the multiplier.
TEST_F(ComboManagerTest, TextThatDoesNotParseOrHasNoItemsLeavesAnEmptyTree) {
    for (const char* text : {"<items><item command=\"p\">", "", "<other><item command=\"p\"/></other>"}) {
        ComboManager* manager = ComboManager::create();
        EXPECT_FALSE(manager->loadComboDefinitionFromString(text)) << text;
        EXPECT_TRUE(manager->getRoot()->getChildren().empty());
        EXPECT_EQ(manager->findCombo(COMMAND_PUNCH), nullptr);
        EXPECT_EQ(manager->selectRandomCombo(), nullptr);
        EXPECT_FLOAT_EQ(manager->getDamageMultiplier(), 0);
    }
    // Checked once after the loop, so it asks only that at least one of the loads logged the
    // error.
    EXPECT_TRUE(ink::LogBuffer::contains("Error occurred while attempting to open XML file"));
}

TEST_F(ComboManagerTest, ReloadingReplacesTheWholeTree) {
    ComboManager* manager = load(item("command=\"p\"", action("a")));
    // Moves the current node off the root first; otherwise the last check would pass even if a
    // failed reload left it pointing into the old tree.
    manager->findCombo(COMMAND_PUNCH);
    EXPECT_FALSE(manager->loadComboDefinitionFromString("not xml"));
    EXPECT_TRUE(manager->getRoot()->getChildren().empty());
    EXPECT_EQ(manager->getCurrent(), manager->getRoot());
}

// The tree is p1 with a child p2, and beside it k1. The current node's children are tried first
// and the root's items second, so the same punch plays p1, then p2, then p1 again.
TEST_F(ComboManagerTest, ContinuesFromTheCurrentNodeElseStartsAtARootItem) {
    ComboManager* manager = load(item("command=\"p\"", action("p1"), item("command=\"p\"", action("p2"))) +
                                 item("command=\"k\"", action("k1")));
    ComboDefinition* first = manager->findCombo(COMMAND_PUNCH);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getActionName(), "p1");
    EXPECT_TRUE(manager->hasNextCombo(COMMAND_PUNCH));
    // `hasNextCombo` looks only at the children of the current node, so it denies the kick
    // although `nextCombo` finds k1 through the root.
    EXPECT_FALSE(manager->hasNextCombo(COMMAND_KICK));
    // Looking ahead finds what the press would play and moves nowhere.
    EXPECT_EQ(manager->nextCombo(COMMAND_PUNCH)->getActionName(), "p2");
    EXPECT_EQ(manager->nextCombo(COMMAND_KICK)->getActionName(), "k1");
    EXPECT_EQ(manager->nextCombo(COMMAND_JUMP), nullptr);
    EXPECT_EQ(manager->getCurrent(), first);
    EXPECT_EQ(manager->findCombo(COMMAND_PUNCH)->getActionName(), "p2");
    EXPECT_TRUE(manager->isLastCombo());
    // A leaf: the next command starts again from the root's children.
    EXPECT_EQ(manager->findCombo(COMMAND_PUNCH)->getActionName(), "p1");
    // No child of "p" matches a kick, but the root item does.
    EXPECT_EQ(manager->findCombo(COMMAND_KICK)->getActionName(), "k1");
    // No match anywhere: none, and the current node stays.
    EXPECT_EQ(manager->findCombo(COMMAND_JUMP), nullptr);
    EXPECT_EQ(manager->getCurrent()->getActionName(), "k1");
    // This search begins at the root's items and disregards k1, the current node.
    EXPECT_EQ(manager->findComboFromRoot(COMMAND_PUNCH)->getActionName(), "p1");
    manager->reset();
    EXPECT_EQ(manager->getCurrent(), manager->getRoot());
}

TEST_F(ComboManagerTest, MovementPressesMatchArrowNodesButHasNextComboTakesTheCommandAsGiven) {
    ComboManager* manager = load(item("command=\"a\"", action("walking"), item("command=\"a\" dash=\"YES\"", action("running"))));
    // The file's "a" stands for movement in either direction: a right press finds the walking
    // node, and a left press from there still finds its dash child.
    EXPECT_EQ(manager->findCombo(COMMAND_RIGHT)->getActionName(), "walking");
    // Here the raw command is compared, so callers must pass COMMAND_ARROW themselves to learn
    // whether a movement leads on.
    EXPECT_FALSE(manager->hasNextCombo(COMMAND_RIGHT));
    EXPECT_TRUE(manager->hasNextCombo(COMMAND_ARROW));
    EXPECT_TRUE(manager->findCombo(COMMAND_LEFT)->isDash());
}

TEST_F(ComboManagerTest, DisabledNodesMatchOnlyAsAPreviewFromAnEnabledParent) {
    ComboManager* manager = load(item("command=\"p\"", action("p1"), item("command=\"k\" disabled=\"YES\"", action("locked"))) +
                                 item("command=\"k\" disabled=\"YES\"", action("rootLocked")));
    // A disabled item directly under the root cannot be reached by its own command.
    EXPECT_EQ(manager->findCombo(COMMAND_KICK), nullptr);
    ComboDefinition* punch = manager->findCombo(COMMAND_PUNCH);
    // From p1 the kick fails twice: the locked child is passed over, and so is the disabled root
    // item that would serve as the fallback.
    EXPECT_EQ(manager->findCombo(COMMAND_KICK), nullptr);

    manager->reset();
    manager->findCombo(COMMAND_PUNCH);
    // The flag belongs on the node whose locked children are to be shown, not on the children.
    punch->setPreview(true);
    // On a preview any command reaches the locked child.
    EXPECT_EQ(manager->findCombo(COMMAND_JUMP)->getActionName(), "locked");
}

// The pressed command picks its own locked child if there is one. A jump matches neither, so the
// first locked child in file order plays, which is lockedPunch.
TEST_F(ComboManagerTest, APreviewPlaysTheLockedChildOfThePressedCommandBeforeAnyOther) {
    ComboManager* manager = load(item("command=\"p\"", action("p1"),
                                      item("command=\"p\" disabled=\"YES\"", action("lockedPunch")) +
                                          item("command=\"k\" disabled=\"YES\"", action("lockedKick"))));
    const struct {
        short press;
        const char* plays;
    } cases[] = {{COMMAND_KICK, "lockedKick"}, {COMMAND_PUNCH, "lockedPunch"}, {COMMAND_JUMP, "lockedPunch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ComboDefinition::letterOf(c.press));
        // Without the reset, the punch on the next line would be looked up from the node the last
        // case ended on, not from the root.
        manager->reset();
        manager->findCombo(COMMAND_PUNCH)->setPreview(true);
        EXPECT_EQ(manager->findCombo(c.press)->getActionName(), c.plays);
    }
}

// Level n plays entry n, counted from 1, and a preview plays the one after it; the result is held
// within the list, so -4 gives lv1 and 7 gives lv3. The price is that of the entry after the level
// and ignores the preview: level 1 costs 200 and 4 stars, level 2 costs 500 and 9. Past the last
// entry both are 0.
TEST_F(ComboManagerTest, LevelIndexChoosesTheEntryMultiplierAndUpgradePrice) {
    ComboManager* manager = load(item("command=\"p\" currentLevel=\"2\"",
                                      action("lv1", "damageMultiplier=\"1\" cost=\"0\"") +
                                          action("lv2", "damageMultiplier=\"1.5\" cost=\"200\" stars=\"4\"") +
                                          action("lv3", "damageMultiplier=\"0\" cost=\"500\" stars=\"9\"")));
    ComboDefinition* node = manager->getRoot()->getChildren()[0];
    const struct {
        int level;
        bool preview;
        const char* name;
        float multiplier;
        int cost;
        int stars;
    } cases[] = {
        {0, false, "lv1", 1.0f, 0, 0},   {1, false, "lv1", 1.0f, 200, 4}, {2, false, "lv2", 1.5f, 500, 9},
        {3, false, "lv3", 1.0f, 0, 0},   {7, false, "lv3", 1.0f, 0, 0},   {1, true, "lv2", 1.5f, 200, 4},
        {0, true, "lv1", 1.0f, 0, 0},    {-4, false, "lv1", 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        node->setCurrentLevel(c.level);
        node->setPreview(c.preview);
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.preview ? " preview" : ""));
        EXPECT_EQ(node->getActionName(), c.name);
        EXPECT_FLOAT_EQ(manager->getDamageMultiplier(node), c.multiplier);  // 0 in the file reads as 1
        EXPECT_EQ(manager->getUpgradeCost(node), c.cost);
        EXPECT_EQ(manager->getUpgradeStars(node), c.stars);
    }
    // Without an argument: the current node.
    node->setCurrentLevel(2);
    node->setPreview(false);
    // The current node is still the root until this call, and the calls without an argument depend
    // on it.
    manager->findCombo(COMMAND_PUNCH);
    EXPECT_FLOAT_EQ(manager->getDamageMultiplier(), 1.5f);
    EXPECT_EQ(manager->getUpgradeCost(), 500);
}

TEST_F(ComboManagerTest, ANodeWithoutEntriesHasNoMovementAndNoMultiplier) {
    ComboManager* manager = load("<item command=\"p\"/>");
    ComboDefinition* node = manager->findCombo(COMMAND_PUNCH);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getActionName(), "");
    // A missing entry gives 0, unlike an entry whose multiplier is written as 0, which reads as 1.
    EXPECT_FLOAT_EQ(manager->getDamageMultiplier(), 0);
    EXPECT_EQ(manager->getUpgradeCost(), 0);
}

TEST_F(ComboManagerTest, RandomCombosSkipJumpsAndMovementPressesAndNeverSpin) {
    // A fixed seed makes the 300 draws repeatable, so the counts below cannot vary between runs.
    ink::seedRandom(7);
    ComboManager* manager = load(item("command=\"j\"", action("j"), item("command=\"k\"", action("k2"))) +
                                 item("command=\"p\"", action("p1"), item("command=\"a\"", action("walk"))) +
                                 item("command=\"k\" disabled=\"YES\"", action("k1")));
    std::map<std::string, int> picked;
    for (int i = 0; i < 300; ++i) {
        ComboDefinition* node = manager->selectRandomCombo();
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->getCommand(), COMMAND_JUMP);
        EXPECT_NE(node->getCommand(), COMMAND_ARROW);
        ++picked[node->getActionName()];
    }
    // From "p" only an arrow leads on: the draw goes back to the root instead of looping.
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_GT(picked["p1"], 0);
    EXPECT_GT(picked["k1"], 0);  // disabled nodes can be picked

    // With nothing but a movement at the root there is no candidate at all, and the draw must give
    // up with null instead of trying again.
    ComboManager* onlyMoves = load(item("command=\"a\"", action("walk")));
    EXPECT_EQ(onlyMoves->selectRandomCombo(), nullptr);
    // The seeding is shared by the whole program, so it is undone for the tests that run later.
    ink::useSystemRandom();
}

TEST_F(ComboManagerTest, WrittenFormListsEveryItemWithItsComputedLevel) {
    ComboManager* manager = load(item("command=\"p\"", action("p1", "damageMultiplier=\"1.5\" cost=\"0\" stars=\"2\""),
                                      item("command=\"a\" dash=\"YES\" disabled=\"YES\"", action("run", "cost=\"30\""))) +
                                 item("command=\"??\"", action("odd")));
    const std::string text = manager->toXML();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<item command=\"p\" currentLevel=\"1\">"), std::string::npos) << text;
    // A cost or star count of 0 is left out, as here with the cost, while the multiplier is
    // written even at its default of 1, as "run" shows below.
    EXPECT_NE(text.find("<action name=\"p1\" damageMultiplier=\"1.5\" stars=\"2\"/>"), std::string::npos) << text;
    // Attributes come out in a fixed order whatever the order in the source, which has dash before
    // disabled. The level 0 is the computed one, as the source gives none.
    EXPECT_NE(text.find("<item command=\"a\" currentLevel=\"0\" disabled=\"YES\" dash=\"YES\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<action name=\"run\" damageMultiplier=\"1\" cost=\"30\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<item command=\"\" currentLevel=\"1\">"), std::string::npos) << text;
}

// Compares two trees node by node, without the preview flag. Sizes are asserted before indexing,
// but a failed ASSERT leaves only this call, and the callers above it go on.
void expectSameTree(const ComboDefinition& a, const ComboDefinition& b) {
    EXPECT_EQ(a.getCommand(), b.getCommand());
    EXPECT_EQ(a.isDash(), b.isDash());
    EXPECT_EQ(a.isDisabled(), b.isDisabled());
    EXPECT_EQ(a.getCurrentLevel(), b.getCurrentLevel());
    ASSERT_EQ(a.getActions().size(), b.getActions().size());
    for (std::size_t i = 0; i < a.getActions().size(); ++i) {
        EXPECT_EQ(a.getActions()[i]->name, b.getActions()[i]->name);
        // Compared exactly, so the written text must carry enough digits to restore the same
        // float.
        EXPECT_EQ(a.getActions()[i]->damageMultiplier, b.getActions()[i]->damageMultiplier);
        EXPECT_EQ(a.getActions()[i]->cost, b.getActions()[i]->cost);
        EXPECT_EQ(a.getActions()[i]->stars, b.getActions()[i]->stars);
    }
    ASSERT_EQ(a.getChildren().size(), b.getChildren().size());
    for (std::size_t i = 0; i < a.getChildren().size(); ++i) {
        // Parents are checked only in the second tree, so the newly read or copied one goes
        // second. A child still pointing at a node of the first tree fails here.
        EXPECT_EQ(b.getChildren()[i]->getParent(), &b);
        expectSameTree(*a.getChildren()[i], *b.getChildren()[i]);
    }
}

TEST_F(ComboManagerTest, ReadingBackTheWrittenFormAndCopyingGiveTheSameTree) {
    // The names hold an ampersand, a quote, angle brackets and "]]>", so writing must escape them.
    // The multiplier has more digits than a short format keeps, and the cost is negative, which
    // must not be dropped like a 0.
    ComboManager* manager = load(
        item("command=\"p\" currentLevel=\"2\"",
             action("p&amp;1", "damageMultiplier=\"1.2345678\" cost=\"-5\"") + action("p&quot;2", "stars=\"7\""),
             item("command=\"k\"", action("k&lt;2&gt;")) + item("command=\"jk\" disabled=\"YES\"", action("]]&gt;"))) +
        item("command=\"a\" dash=\"1\"", action("run")));
    ComboManager* again = ComboManager::create();
    ASSERT_TRUE(again->loadComboDefinitionFromString(manager->toXML()));
    expectSameTree(*manager->getRoot(), *again->getRoot());
    // Writing the tree that was read back must give identical text, so repeated saving and loading
    // does not change it.
    EXPECT_EQ(again->toXML(), manager->toXML());

    ComboDefinition* copy = manager->getRoot()->copy();
    expectSameTree(*manager->getRoot(), *copy);
    // Equal contents are not enough for a copy: its nodes and their entries must be separate
    // objects, or a change to one tree would show in the other.
    EXPECT_NE(copy->getChildren()[0].get(), manager->getRoot()->getChildren()[0].get());
    EXPECT_NE(copy->getChildren()[0]->getActions()[0].get(), manager->getRoot()->getChildren()[0]->getActions()[0].get());
}

}  // namespace
