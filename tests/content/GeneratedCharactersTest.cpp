// The generated characters agree with themselves: every frame a movement file names is in
// the character's sheets, every movement the game asks for exists, and every combo plays a
// movement the character has.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Resources.h"
#include "engine/io/PropertyList.h"

namespace {

// What the tests expect of one character: the prefix of its two XML files, the sheets its frames
// are in, and the movements it needs beyond those common to everyone.
struct Character {
    std::string fileName;
    std::vector<std::string> sheets;
    std::vector<std::string> ownMovements;
};

// Built on first use and then shared by the tests. Where two sheets are listed, each must hold all
// of the character's frames by itself, because the sheets are checked one at a time and not as a
// union.
const std::vector<Character>& characters() {
    static const std::vector<Character> list = {
        {"ryan", {"images/hero.plist"}, {"deadlyAttackPrepare", "deadlyAttack"}},
        {"slash", {"images/slash.plist"}, {"deadlyAttackPrepare", "deadlyAttack"}},
        {"weakGuy", {"images/enemiesTypeA.plist", "images/enemiesTypeB.plist"}, {}},
        {"pipeGuy", {"images/enemiesTypeA.plist", "images/enemiesTypeB.plist"}, {}},
        {"quickGuy", {"images/enemiesTypeA.plist", "images/enemiesTypeB.plist"}, {}},
        {"zombieGuy", {"images/enemiesTypeA.plist", "images/enemiesTypeB.plist"}, {}},
        {"flameThrower", {"images/enemiesTypeA.plist", "images/enemiesTypeB.plist"}, {"attack"}},
        {"mrK", {"images/enemiesTypeC.plist"}, {"bazooka", "bossPosture"}},
    };
    return list;
}

// Movement name -> frame names (without ".png"), in order.
using Movements = std::map<std::string, std::vector<std::string>>;

// Records faults as test failures but still returns what could be read, so the caller decides
// whether to stop. A file without a root element gives an empty map. Movements with the same name
// share one entry, so their frames end up in one list.
Movements readMovements(const std::string& file) {
    const std::string text = readGenerated(file);
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << file << " does not parse";
    Movements movements;
    if (!document.RootElement()) return movements;
    for (auto* m = document.RootElement()->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
        const auto* action = m->FirstChildElement("action");
        const auto* frames = m->FirstChildElement("animationFrames");
        EXPECT_TRUE(action && frames && m->FirstChildElement("frameDelay") && m->FirstChildElement("repeat")) << file;
        // Without an action there is no key and without frames no list, so the movement is left
        // out. One that lacks only its delay or repeat is reported above and still kept.
        if (!action || !frames) continue;
        // Creates the entry even if no frame follows, so that a movement without frames remains
        // visible to the test that rejects it.
        auto& list = movements[action->Attribute("name")];
        for (auto* f = frames->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame"))
            list.push_back(f->Attribute("value"));
    }
    return movements;
}

// The names keep their ".png", unlike those in the movement files. A sheet that is no dictionary,
// or has no "frames" entry, gives an empty set for the caller to report.
std::set<std::string> frameNames(const std::string& sheet) {
    const ink::Value list = ink::parsePropertyList(readGenerated(sheet), sheet);
    std::set<std::string> names;
    if (list.getType() != ink::Value::Type::Dictionary) return names;
    const auto& root = list.asValueMap();
    if (auto frames = root.find("frames"); frames != root.end())
        for (const auto& [name, frame] : frames->second.asValueMap()) names.insert(name);
    return names;
}

// Checks one direction only: a sheet may hold frames that no movement uses.
TEST(GeneratedCharacters, MovementFilesNameOnlyFramesTheirSheetsHold) {
    for (const Character& c : characters()) {
        const Movements movements = readMovements(c.fileName + "Movements.xml");
        // Has to stop the test, since the loops below would find nothing to check in an empty map
        // and the test would pass.
        ASSERT_FALSE(movements.empty()) << c.fileName << "Movements.xml is missing or empty; build the resources target";
        for (const std::string& sheet : c.sheets) {
            const std::set<std::string> frames = frameNames(sheet);
            // Stops here so that one missing sheet is reported once and not again for every frame.
            ASSERT_FALSE(frames.empty()) << sheet << " is missing or holds no frames";
            for (const auto& [movement, list] : movements) {
                EXPECT_FALSE(list.empty()) << c.fileName << " " << movement << " has no frames";
                for (const std::string& frame : list)
                    EXPECT_TRUE(frames.count(frame + ".png")) << sheet << " lacks " << frame << " (" << movement << ")";
            }
        }
    }
}

TEST(GeneratedCharacters, EveryCharacterHasTheMovementsTheGameAsksFor) {
    const std::vector<std::string> everyone = {"standing", "holding", "walking", "running", "hold_walking", "jump",
                                               "situp", "down", "hit", "airHit", "knockdown", "block", "throwing"};
    for (const Character& c : characters()) {
        const Movements movements = readMovements(c.fileName + "Movements.xml");
        std::vector<std::string> required = everyone;
        // The character's own movements are added to a copy, so they are not asked of the next
        // one.
        required.insert(required.end(), c.ownMovements.begin(), c.ownMovements.end());
        for (const std::string& name : required) EXPECT_TRUE(movements.count(name)) << c.fileName << " lacks " << name;
        // The at() below throws if the key is missing, so the test ends here with a plain failure
        // instead.
        ASSERT_TRUE(movements.count("standing"));
        // The reference frame the game builds the character from is the first standing frame.
        const std::string prefix = c.fileName == "ryan" ? "stick" : c.fileName;
        // The frames of "ryan" begin with "stick" rather than the file name. For the others the
        // two agree, so "slash" must start with "slash_standing0".
        EXPECT_EQ(movements.at("standing").front(), prefix + "_standing0");
    }
}

// The first standing frame is the reference the game sizes the body by; the other standing
// frames must fit in it without a drawing offset, or the idle loop would jump.
TEST(GeneratedCharacters, StandingFramesFitTheReferenceFrame) {
    for (const Character& c : characters()) {
        const std::string file = c.fileName + "Movements.xml";
        // Parses the file again instead of calling readMovements, which keeps only the frame names
        // and drops the padding attribute needed here.
        const std::string text = readGenerated(file);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << file;
        for (auto* m = document.RootElement()->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
            if (std::string(m->FirstChildElement("action")->Attribute("name")) != "standing") continue;
            // The attribute must be absent altogether: a padding of zero fails as well.
            for (auto* f = m->FirstChildElement("animationFrames")->FirstChildElement("frame"); f;
                 f = f->NextSiblingElement("frame"))
                EXPECT_EQ(f->Attribute("padding"), nullptr) << file << ": " << f->Attribute("value") << " is offset";
        }
    }
}

// A window outside its movement's frames never triggers: the blow would silently do nothing.
TEST(GeneratedCharacters, EveryAttackWindowLiesInsideItsMovement) {
    for (const Character& c : characters()) {
        const std::string file = c.fileName + "Movements.xml";
        const std::string text = readGenerated(file);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << file;
        for (auto* m = document.RootElement()->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
            // Windows are given as frame indices from 0 with both ends included. A movement of 5
            // frames therefore allows an end of at most 4, and a window of a single frame has
            // start equal to end.
            int frames = 0;
            for (auto* f = m->FirstChildElement("animationFrames")->FirstChildElement("frame"); f;
                 f = f->NextSiblingElement("frame"))
                ++frames;
            const auto* hitting = m->FirstChildElement("hittingFrames");
            // Not every movement strikes; one without windows has nothing to check.
            if (!hitting) continue;
            for (auto* w = hitting->FirstChildElement("frame"); w; w = w->NextSiblingElement("frame"))
                EXPECT_TRUE(w->IntAttribute("start") >= 0 && w->IntAttribute("start") <= w->IntAttribute("end") &&
                            w->IntAttribute("end") < frames)
                    << file << " " << m->FirstChildElement("action")->Attribute("name") << ": window "
                    << w->IntAttribute("start") << "-" << w->IntAttribute("end") << " of " << frames << " frames";
        }
    }
}

// Ties positions to frame names: adding or removing a frame earlier in the list shifts the watched
// one, and the comparison fails even though every frame still exists.
TEST(GeneratedCharacters, FramesTheGameWatchesForAreWhereItExpectsThem) {
    const Movements flame = readMovements("flameThrowerMovements.xml");
    ASSERT_GT(flame.count("attack"), 0u);
    // Index 4 is read next, and operator[] does not check its range, so five frames are required
    // first.
    ASSERT_GT(flame.at("attack").size(), 4u);
    EXPECT_EQ(flame.at("attack")[4], "flameThrower_attack4");
    const Movements boss = readMovements("mrKMovements.xml");
    ASSERT_GT(boss.count("bazooka"), 0u);
    ASSERT_GT(boss.at("bazooka").size(), 6u);
    EXPECT_EQ(boss.at("bazooka")[6], "mrK_bazooka6");
    // This frame is looked up in the sheet and not in a movement, hence the ".png" and no
    // position.
    EXPECT_TRUE(frameNames("images/hero.plist").count("stick_deadlyAttack2.png"));
}

// Walks every item of a combination file, depth first, calling visit(item).
template <typename Visit>
void eachItem(const tinyxml2::XMLElement* parent, Visit&& visit) {
    // The parent itself is not visited, only the items below it, each before its own children. A
    // caller that needs the root checked must do so itself.
    for (auto* item = parent->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
        visit(item);
        eachItem(item, visit);
    }
}

TEST(GeneratedCharacters, CombinationFilesPlayOnlyMovementsTheCharacterHas) {
    for (const Character& c : characters()) {
        const std::string file = c.fileName + "Combinations.xml";
        const std::string text = readGenerated(file);
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS) << file << " does not parse";
        const auto* items = document.FirstChildElement("items");
        ASSERT_TRUE(items && items->FirstChildElement("item")) << file << " has no items";
        const Movements movements = readMovements(c.fileName + "Movements.xml");
        // Called for nested items too, so an action deep in a combo is checked like one at the
        // top.
        eachItem(items, [&](const tinyxml2::XMLElement* item) {
            const auto* actions = item->FirstChildElement("actions");
            // Inside the lambda a failing ASSERT leaves only this call: the item is skipped and
            // the walk goes on to the others.
            ASSERT_TRUE(actions && actions->FirstChildElement("action")) << file << ": an item without actions";
            for (auto* a = actions->FirstChildElement("action"); a; a = a->NextSiblingElement("action"))
                EXPECT_TRUE(movements.count(a->Attribute("name"))) << file << " plays missing " << a->Attribute("name");
        });
    }
}

// The boss picks random nodes until it reaches one that is not a jump or a movement press: every
// node it can reach must offer such a child, or none at all.
TEST(GeneratedCharacters, TheBossTreeAlwaysOffersAnAttack) {
    const std::string text = readGenerated("mrKCombinations.xml");
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    // A node without children passes, because the pick ends there. Children with only "j" and "a"
    // fail, as no draw among them could finish the choice; one more child with another command is
    // enough to pass.
    auto offersAttack = [](const tinyxml2::XMLElement* node) {
        bool any = false, attack = false;
        for (auto* child = node->FirstChildElement("item"); child; child = child->NextSiblingElement("item")) {
            any = true;
            const std::string command = child->Attribute("command");
            attack = attack || (command != "j" && command != "a");
        }
        return !any || attack;
    };
    const auto* items = document.FirstChildElement("items");
    ASSERT_TRUE(items);
    // eachItem leaves out the element it starts from, so the root, where the picking begins, is
    // checked separately.
    EXPECT_TRUE(offersAttack(items));
    eachItem(items, [&](const tinyxml2::XMLElement* item) { EXPECT_TRUE(offersAttack(item)) << item->Attribute("command"); });
}

}  // namespace
