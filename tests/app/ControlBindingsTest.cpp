// The player's own bindings: input names that read back, rebinding with its swaps, what the
// preferences keep, the defaults back on RESET, and a damaged preference that falls back.

#include "app/ControlBindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ControlInputs.h"
#include "app/MenuControls.h"
#include "app/DefaultBindings.h"
#include "combat/CombatTypes.h"
#include "data/DataTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/InputNames.h"
#include "stage/DesktopControls.h"

namespace {

namespace key = control_key;
namespace pad = control_pad;

// Runs past the codes that have names of their own, so numbered ones, such as key 233 and button
// 21, are covered too. A comma or a bar inside a name would break stored bindings, which part
// names with a comma and keys from pad inputs with a bar.
TEST(ControlInputsTest, EveryNameReadsBackToItsInput) {
    for (int code = 0; code < 300; ++code) {
        const std::string name = keyName(code);
        EXPECT_EQ(keyNamed(name), code) << name;
        EXPECT_EQ(name.find_first_of(",|"), std::string::npos) << name;
    }
    for (int code = 0; code < 110; ++code) {
        const std::string name = padInputName(code);
        EXPECT_EQ(padInputNamed(name), code) << name;
        EXPECT_EQ(name.find_first_of(",|"), std::string::npos) << name;
    }
    struct Case {
        const char* name;
        int code;
    };
    // Case does not matter, but the place does: Enter and keypad Enter are two keys, and 1 is the
    // one on the digit row.
    for (const Case& c : {Case{"Left arrow", key::Left}, Case{"left ARROW", key::Left}, Case{"p", key::P},
                          Case{"F11", key::F11}, Case{"f1", 58}, Case{"keypad 0", 98}, Case{"1", key::Digit1},
                          Case{"keypad Enter", key::KeypadEnter}, Case{"Enter", key::Return}}) {
        EXPECT_EQ(keyNamed(c.name), c.code) << c.name;
    }
    // Names have to match in full: a doubled space, a number with letters after it or an F key out
    // of range gives nullopt.
    for (const char* nonsense : {"", "Nope", "F13", "F0", "key ", "key -3", "key 12x", "keypad 10", "Left  arrow"})
        EXPECT_EQ(keyNamed(nonsense), std::nullopt) << nonsense;
    EXPECT_EQ(padInputNamed("Right Trigger"), pad::RightTrigger);
    EXPECT_EQ(padInputNamed("button"), std::nullopt);
}

TEST(ControlInputsTest, AxesBecomeTheStickSidesAndTheTriggers) {
    PadAxisInputs axes;
    std::vector<std::pair<int, bool>> seen;
    auto move = [&](int axis, int value) {
        axes.axisMoved(axis, value, [&](int input, bool down) { seen.emplace_back(input, down); });
    };
    move(pad::AxisLeftY, -30000);
    move(pad::AxisLeftY, 30000);  // straight across
    move(pad::AxisTriggerRight, 20000);
    move(pad::AxisTriggerRight, 25000);
    move(pad::AxisTriggerRight, 0);
    move(pad::AxisTriggerLeft, -32768);  // no such way
    move(2, 32767);                      // the right stick
    // Five events come from seven moves. Swinging from -30000 to 30000 releases up before it
    // presses down, so the two are not held together. The trigger is pressed at 20000, and 25000
    // adds nothing because it is down already. The last two moves give no event.
    const std::vector<std::pair<int, bool>> expected = {
        {pad::StickUp, true},       {pad::StickUp, false},       {pad::StickDown, true},
        {pad::RightTrigger, true}, {pad::RightTrigger, false},
    };
    EXPECT_EQ(seen, expected);
}

class ControlBindingsTest : public DataTestFixture {
protected:
    void SetUp() override {
        // The store comes first, since load reads from it. The bindings are one shared object that
        // outlives a test, hence the load here and the reset in TearDown.
        DataTestFixture::SetUp();
        bindings().load();
        ink::LogBuffer::clear();  // what the data store said as it started
    }
    void TearDown() override {
        // Reset goes before the base class takes the store down, because it removes preferences
        // from it.
        bindings().reset();
        DataTestFixture::TearDown();
    }

    static ControlBindings& bindings() { return ControlBindings::shared(); }
    // Looks the binding up in the live list by its command. The command has to be one of the stage
    // group: the search result is dereferenced as it is.
    static const ControlBinding& stage(short command) {
        return *std::find_if(bindings().get(ControlGroup::Stage).begin(), bindings().get(ControlGroup::Stage).end(),
                             [command](const ControlBinding& b) { return b.command == command; });
    }
    // rebind wants a position, not a command. The subtraction gives it because stage() returns a
    // reference into the same array that data() points to.
    static std::size_t indexOf(short command) {
        return static_cast<std::size_t>(&stage(command) - bindings().get(ControlGroup::Stage).data());
    }
    // Holds as long as the menu bindings stand in the order of the MenuCommand values.
    static std::size_t menuIndex(MenuCommand command) { return static_cast<std::size_t>(command); }
    std::string stored(short command) { return host.getString(ControlBindings::preferenceKey(stage(command)), "(none)"); }
};

TEST_F(ControlBindingsTest, TheDefaultsBindEachInputOnceAndEveryActionToAKeyAndAPadInput) {
    // Shared by both groups, because their preferences live side by side in one store, where two
    // bindings under one key would overwrite each other.
    std::set<std::string> preferenceKeys;
    for (ControlGroup group : {ControlGroup::Stage, ControlGroup::Menus}) {
        // Begun anew for each group: stage and menus may use the same input. The bool keeps keys
        // and pad inputs apart, whose codes are separate numberings.
        std::set<std::pair<bool, int>> seen;
        for (const ControlBinding& binding : ControlBindings::defaults(group)) {
            EXPECT_FALSE(binding.keys.empty()) << binding.action;
            EXPECT_FALSE(binding.pad.empty()) << binding.action;
            for (int code : binding.keys) EXPECT_TRUE(seen.insert({false, code}).second) << keyName(code);
            for (int code : binding.pad) EXPECT_TRUE(seen.insert({true, code}).second) << padInputName(code);
            EXPECT_TRUE(preferenceKeys.insert(ControlBindings::preferenceKey(binding)).second) << binding.action;
        }
    }
    // The key and the text form are what players have in their preferences; changing either would
    // leave stored bindings unread.
    EXPECT_EQ(ControlBindings::preferenceKey(stage(COMMAND_DEADLY_ATTACK)), "controlSpecialAttack");
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_LEFT)), "Left arrow, A | d-pad left, stick left");
}

TEST_F(ControlBindingsTest, ARebindTakesTheInputAloneAndIsStoredAtOnce) {
    // P replaces the whole list of keys, Z and J together, not just the first. The stored text
    // carries both sides, so the untouched X of the pad is written with it.
    ASSERT_TRUE(bindings().rebind(ControlGroup::Stage, indexOf(COMMAND_PUNCH), false, key::P));
    EXPECT_EQ(stage(COMMAND_PUNCH).keys, std::vector<int>{key::P});
    EXPECT_EQ(stage(COMMAND_PUNCH).pad, std::vector<int>{pad::X}) << "the pad is another matter";
    EXPECT_EQ(stored(COMMAND_PUNCH), "P | X");
    EXPECT_EQ(bindings().actionFor(ControlGroup::Stage, false, key::Z), nullptr) << "Z was let go";
    EXPECT_EQ(stored(COMMAND_KICK), "(none)") << "only what changed is stored";

    ASSERT_TRUE(bindings().rebind(ControlGroup::Stage, indexOf(COMMAND_JUMP), true, pad::LeftTrigger));
    EXPECT_EQ(stored(COMMAND_JUMP), "C, Space, L | left trigger");
    EXPECT_EQ(bindings().actionFor(ControlGroup::Stage, true, pad::LeftTrigger)->command, COMMAND_JUMP);
}

// A key another action has is swapped: that action gets the keys it replaced, where it stood.
TEST_F(ControlBindingsTest, AnInputUsedElsewhereIsSwappedNeverBoundTwice) {
    struct Case {
        const char* what;
        short action;
        bool pad;
        int code;
        short other;  // the action that had the input
        std::vector<int> otherAfter;
    };
    // The cases run on from one another. Punch has Z, J and kick X, K. When kick takes Z, its X, K
    // go in where Z stood, so punch gets X, K, J. Punch then takes Z back, and kick, which had Z
    // alone, receives all three. Walk right likewise loses the stick right and gets both inputs of
    // walk left in its place.
    const Case cases[] = {
        {"kick takes punch's Z", COMMAND_KICK, false, key::Z, COMMAND_PUNCH, {key::X, key::K, key::J}},
        {"then punch takes back Z", COMMAND_PUNCH, false, key::Z, COMMAND_KICK, {key::X, key::K, key::J}},
        {"hold takes jump's A button", COMMAND_HOLD, true, pad::A, COMMAND_JUMP, {pad::B}},
        {"walk left takes the stick right", COMMAND_LEFT, true, pad::StickRight, COMMAND_RIGHT,
         {pad::DpadRight, pad::DpadLeft, pad::StickLeft}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(bindings().rebind(ControlGroup::Stage, indexOf(c.action), c.pad, c.code)) << c.what;
        EXPECT_EQ(c.pad ? stage(c.action).pad : stage(c.action).keys, std::vector<int>{c.code}) << c.what;
        EXPECT_EQ(c.pad ? stage(c.other).pad : stage(c.other).keys, c.otherAfter) << c.what;
        // The action that gave way has to be stored too. Otherwise the next load would find one
        // input in two bindings and put the group back to its defaults.
        EXPECT_EQ(stored(c.other), ControlBindings::describe(stage(c.other))) << c.what;
        std::set<std::pair<bool, int>> seen;
        for (const ControlBinding& binding : bindings().get(ControlGroup::Stage)) {
            for (int code : binding.keys) EXPECT_TRUE(seen.insert({false, code}).second) << c.what;
            for (int code : binding.pad) EXPECT_TRUE(seen.insert({true, code}).second) << c.what;
        }
    }
    // The groups are apart: the stage's Z leaves the menus' keys alone.
    ASSERT_TRUE(bindings().rebind(ControlGroup::Menus, menuIndex(MenuCommand::Press), false, key::Z));
    EXPECT_EQ(bindings().actionFor(ControlGroup::Stage, false, key::Z)->command, COMMAND_PUNCH);
    EXPECT_EQ(bindings().actionFor(ControlGroup::Menus, false, key::Z)->command,
              static_cast<int>(MenuCommand::Press));
}

TEST_F(ControlBindingsTest, TheWindowsKeysAreNeverBound) {
    for (int windowKey : {int(key::Escape), int(key::Backspace), int(key::F11)})
        EXPECT_FALSE(bindings().rebind(ControlGroup::Stage, indexOf(COMMAND_PUNCH), false, windowKey)) << windowKey;
    // Back's keys are fixed, its pad side is not, so the same action refuses one rebind and
    // accepts the other.
    const std::size_t back = menuIndex(MenuCommand::Back);
    EXPECT_FALSE(bindings().rebind(ControlGroup::Menus, back, false, key::Q)) << "Escape and Backspace stay Back";
    EXPECT_TRUE(bindings().rebind(ControlGroup::Menus, back, true, pad::Y)) << "its pad buttons are the player's";
    EXPECT_EQ(bindings().get(ControlGroup::Menus)[back].pad, std::vector<int>{pad::Y});
    EXPECT_FALSE(bindings().rebind(ControlGroup::Stage, 99, false, key::Q)) << "no such action";
    EXPECT_EQ(stored(COMMAND_PUNCH), "(none)");
}

TEST_F(ControlBindingsTest, ResetBringsBackTheDefaultsAndForgetsThePreferences) {
    bindings().rebind(ControlGroup::Stage, indexOf(COMMAND_KICK), false, key::Z);
    bindings().rebind(ControlGroup::Menus, menuIndex(MenuCommand::FocusUp), true, pad::Y);
    bindings().reset();
    EXPECT_EQ(bindings().get(ControlGroup::Stage)[indexOf(COMMAND_KICK)].keys,
              DefaultBindings::stage()[indexOf(COMMAND_KICK)].keys);
    for (ControlGroup group : {ControlGroup::Stage, ControlGroup::Menus})
        for (const ControlBinding& binding : bindings().get(group))
            EXPECT_FALSE(host.contains(ControlBindings::preferenceKey(binding))) << binding.action;
}

TEST_F(ControlBindingsTest, StoredBindingsPlayAtTheNextLoad) {
    bindings().rebind(ControlGroup::Stage, indexOf(COMMAND_KICK), false, key::Z);
    bindings().rebind(ControlGroup::Menus, menuIndex(MenuCommand::Press), true, pad::RightTrigger);
    // The texts are taken before reset, which forgets the preferences, and are written back by
    // hand below, as if the game had been closed and started again.
    const std::string kick = ControlBindings::describe(stage(COMMAND_KICK));
    const std::string punch = ControlBindings::describe(stage(COMMAND_PUNCH));
    bindings().reset();
    host.setString("controlKick", kick);
    host.setString("controlPunch", punch);
    host.setString("controlPress", "Enter | right trigger");
    host.setString("controlHold", "q, F5 | left shoulder, button 21");  // written by hand
    bindings().load();
    // Kick holds Z alone and punch has kick's former keys, so the swap came through whole. The
    // lower-case q reads back as Q.
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_KICK)), "Z | Y");
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_PUNCH)), "X, K, J | X");
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_HOLD)), "Q, F5 | left shoulder, button 21");
    EXPECT_EQ(bindings().get(ControlGroup::Menus)[menuIndex(MenuCommand::Press)].pad,
              std::vector<int>{pad::RightTrigger});
    // front() is reached only when the check fails, and then there is a line to show: GoogleTest
    // evaluates the streamed text on failure alone.
    EXPECT_TRUE(ink::LogBuffer::lines().empty()) << ink::LogBuffer::lines().front();
}

TEST_F(ControlBindingsTest, ADamagedBindingFallsBackToItsDefaultWithALogLine) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // One bad name on either side gives up the whole binding: Z | Nope does not keep Z as its one
    // key but goes back to Z, J | X.
    const Case cases[] = {
        {"Z", "has no \"|\""},
        {"", "is empty"},
        {"Nope | X", "\"Nope\" is no key"},
        {"Z | Nope", "\"Nope\" is no pad input"},
        {"Z, | X", "names no key"},
        {"Z |", "names no pad input"},
        {"Escape | X", "a key the window keeps"},
    };
    for (const Case& c : cases) {
        ink::LogBuffer::clear();
        host.setString("controlPunch", c.text);
        bindings().load();
        EXPECT_EQ(ControlBindings::describe(stage(COMMAND_PUNCH)), "Z, J | X") << c.text;
        ASSERT_EQ(ink::LogBuffer::lines().size(), 1u) << c.text;
        const std::string line = ink::LogBuffer::lines().front();
        EXPECT_NE(line.find("controlPunch"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("its default, Z, J | X"), std::string::npos) << line;
    }
    ink::LogBuffer::clear();
    // The last damaged text has to go, or its line would be counted with the two expected here,
    // one for kick and one for back.
    host.remove("controlPunch");
    host.setInt("controlKick", 7);  // not even text
    // Q is not among Back's fixed keys, so the binding falls back whole and its pad side returns
    // to B, Back, Start as well.
    host.setString("controlBack", "Q | B");
    bindings().load();
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_KICK)), "X, K | Y");
    EXPECT_EQ(ControlBindings::describe(bindings().get(ControlGroup::Menus)[menuIndex(MenuCommand::Back)]),
              "Escape, Backspace | B, Back, Start");
    EXPECT_EQ(ink::LogBuffer::lines().size(), 2u);
}

TEST_F(ControlBindingsTest, StoredBindingsThatShareAnInputGiveTheGroupItsDefaults) {
    // Each text is good by itself; the clash shows when the group is looked at as a whole, so the
    // log gets one line and not one per binding.
    host.setString("controlPunch", "P | X");
    host.setString("controlKick", "P | Y");
    host.setString("controlFocusUp", "Up arrow | d-pad up");  // the menus are fine
    bindings().load();
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_PUNCH)), "Z, J | X");
    EXPECT_EQ(ControlBindings::describe(stage(COMMAND_KICK)), "X, K | Y");
    // The menus are judged on their own: a clash in the stage group leaves them as stored.
    EXPECT_EQ(bindings().get(ControlGroup::Menus)[menuIndex(MenuCommand::FocusUp)].keys, std::vector<int>{key::Up});
    ASSERT_EQ(ink::LogBuffer::lines().size(), 1u);
    EXPECT_NE(ink::LogBuffer::lines().front().find("use an input twice"), std::string::npos);
}

// Each player's keys may read well alone and still meet the other's on the one keyboard.
TEST_F(ControlBindingsTest, TwoPlayersStoredWithAKeyInCommonGiveWayOnLoad) {
    struct Case {
        const char* firstPunch;       // stored for the first player, or null
        const char* secondWalkLeft;   // stored for the second player
        const char* firstPunchPlays;  // what the first player's punch plays after the load
        std::size_t logLines;
    };
    // Each player put back to the defaults makes one line in the log, which gives 1, 2 and 0.
    const Case cases[] = {
        // Z is the first player's punch: the second player gives way.
        {nullptr, "Z | d-pad left, stick left", "Z, J | X", 1},
        // X is the first player's kick; and F, taken for a punch, is the second player's
        // default walk: even their defaults meet, so both start over.
        {"F | X", "X | d-pad left, stick left", "Z, J | X", 2},
        // Keys that only one player holds stay as stored.
        {"P | X", "keypad 7 | d-pad left, stick left", "P | X", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondWalkLeft);
        // Clears what the case before stored, so a row with null finds no stored punch.
        bindings().reset();
        if (c.firstPunch) host.setString("controlPunch", c.firstPunch);
        host.setString("controlPlayer2WalkLeft", c.secondWalkLeft);
        ink::LogBuffer::clear();
        bindings().load();
        EXPECT_EQ(ControlBindings::describe(stage(COMMAND_PUNCH)), c.firstPunchPlays);
        // Keys alone are compared, because the two players share a keyboard. Pad inputs may be the
        // same for both: the third case stores d-pad left for the second player and expects no
        // complaint.
        std::set<int> firstKeys;
        for (const ControlBinding& b : bindings().get(ControlGroup::Stage)) firstKeys.insert(b.keys.begin(), b.keys.end());
        for (const ControlBinding& b : bindings().get(ControlGroup::SecondPlayer))
            for (int code : b.keys) EXPECT_EQ(firstKeys.count(code), 0u) << keyName(code) << " moves both heroes";
        EXPECT_EQ(ink::LogBuffer::lines().size(), c.logLines);
    }
}

TEST_F(ControlBindingsTest, AWaitTakesTheNextPressOnlyAndEndsBeforeItsFunctionRuns) {
    std::vector<std::pair<bool, int>> taken;
    // True from offerInput means that a wait took the input.
    EXPECT_FALSE(bindings().offerInput(false, key::P, true)) << "nothing waits";
    bindings().awaitInput([&](bool pad, int code) {
        taken.emplace_back(pad, code);
        EXPECT_FALSE(bindings().isAwaitingInput());
    });
    EXPECT_FALSE(bindings().offerInput(false, key::Z, false)) << "a release is not a press";
    EXPECT_TRUE(bindings().offerInput(true, pad::Y, true));
    EXPECT_FALSE(bindings().offerInput(false, key::P, true)) << "one press only";
    EXPECT_EQ(taken, (std::vector<std::pair<bool, int>>{{true, pad::Y}}));
    bindings().awaitInput([&](bool, int) { ADD_FAILURE() << "cancelled"; });
    // An empty function ends the wait that was just begun, so the press after it is not taken.
    bindings().awaitInput({});
    EXPECT_FALSE(bindings().offerInput(false, key::P, true));
}

TEST_F(ControlBindingsTest, HelpListsTheDefaultsOneLineEach) {
    for (ControlGroup group : {ControlGroup::Stage, ControlGroup::Menus}) {
        const std::vector<std::string> lines = ControlBindings::describeDefaults(group);
        ASSERT_EQ(lines.size(), ControlBindings::defaults(group).size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ControlBinding& binding = ControlBindings::defaults(group)[i];
            EXPECT_EQ(lines[i].rfind(binding.action, 0), 0u) << lines[i];
            EXPECT_NE(lines[i].find(ControlBindings::names(binding.keys, false)), std::string::npos) << lines[i];
            EXPECT_NE(lines[i].find("pad: " + ControlBindings::names(binding.pad, true)), std::string::npos);
        }
    }
}

}  // namespace

// A French keyboard's letters where they differ from a US one: the place, and what it types.
class FrenchKeyboard {
public:
    // The first function says what a place types, the second at which place a typed code lies. A
    // French keyboard types A at Q's place: the first turns Q into A, the second turns the code of
    // a into Q. Places without an entry give an empty name, and codes without one give nullopt.
    FrenchKeyboard() {
        ink::InputNames::setKeyboard({[](int place) -> std::string {
                                          for (const auto& [at, letter] : kSwaps)
                                              if (at == place) return std::string(1, letter);
                                          return "";
                                      },
                                      [](int code) -> std::optional<int> {
                                          // The table has capitals while the codes are those of
                                          // small letters, hence the shift from 'A' to 'a'.
                                          for (const auto& [at, letter] : kSwaps)
                                              if (code == letter - 'A' + 'a') return at;
                                          return std::nullopt;
                                      }});
    }
    // The layout is global to InputNames, so it has to go with the object, or later tests would
    // read French labels.
    ~FrenchKeyboard() { ink::InputNames::setKeyboard({}); }

private:
    static constexpr std::pair<int, char> kSwaps[] = {
        {key::Q, 'A'}, {key::A, 'Q'}, {key::W, 'Z'}, {key::Z, 'W'}, {key::J, 'J'}, {key::K, 'K'}};
};

TEST_F(ControlBindingsTest, KeysReadAsTheLayoutNamesThemAndPadButtonsAsTheirFamilyLabelsThem) {
    EXPECT_EQ(ControlBindings::labels(stage(COMMAND_PUNCH).keys, false), "Z, J") << "no layout known: the place";
    {
        FrenchKeyboard french;
        EXPECT_EQ(ControlBindings::labels(stage(COMMAND_PUNCH).keys, false), "W, J") << "the key at Z's place";
        EXPECT_EQ(ControlBindings::labels({key::Left, key::Space}, false), "Left arrow, Space");
        EXPECT_EQ(ControlBindings::describe(stage(COMMAND_PUNCH)), "Z, J | X") << "stored by place all the same";
    }
    const std::vector<int> faces = {pad::A, pad::B, pad::X, pad::Y, pad::Start};
    const struct {
        ink::PadFamily family;
        const char* labels;
    } families[] = {
        {ink::PadFamily::Letters, "A, B, X, Y, Start"},
        {ink::PadFamily::Shapes, "cross, circle, square, triangle, Start"},
        {ink::PadFamily::SwappedLetters, "B, A, Y, X, Start"},
    };
    for (const auto& f : families) {
        // names() is the stored form and stays the same for each family, while labels() follows
        // the pad in hand: with swapped letters the button at A's place reads B.
        ink::InputNames::setPadFamily(f.family);
        EXPECT_EQ(ControlBindings::labels(faces, true), f.labels);
        EXPECT_EQ(ControlBindings::names(faces, true), "A, B, X, Y, Start") << "stored by place";
    }
    // The family is global as well and would carry over into the next test.
    ink::InputNames::setPadFamily(ink::PadFamily::Letters);
}

TEST_F(ControlBindingsTest, KeysAnOlderGameStoredByCodeMoveToTheirPlacesOnceAndNothingIsLost) {
    // Bound on a French keyboard by an older game: the keys that type A and W, and key 233 (é).
    host.setString("controlPunch", "A, key 233 | X");
    host.setString("controlJump", "W | A");
    host.setString("controlKick", "P, K | Y");
    host.setString("controlFocusUp", "Up arrow, Z | d-pad up");
    {
        // The layout has to be known during the load, since it says where the stored letters lie:
        // A is typed at Q, W at Z and Z at W. The A after the bar in jump's text is a pad button
        // and does not move.
        FrenchKeyboard french;
        bindings().load();
    }
    EXPECT_EQ(stored(COMMAND_PUNCH), "Q, key 233 | X");
    EXPECT_EQ(stored(COMMAND_JUMP), "Z | A");
    EXPECT_EQ(stored(COMMAND_KICK), "P, K | Y") << "what did not move stays as it was written";
    EXPECT_EQ(host.getString("controlFocusUp", ""), "Up arrow, W | d-pad up");
    EXPECT_EQ(stage(COMMAND_PUNCH).keys, (std::vector<int>{key::Q, 233}));
    EXPECT_EQ(bindings().get(ControlGroup::Menus)[menuIndex(MenuCommand::FocusUp)].keys,
              (std::vector<int>{key::Up, key::W}));
    EXPECT_EQ(ink::LogBuffer::lines().size(), 3u) << "a line per binding moved";
    EXPECT_TRUE(host.getBool("controlKeysByPlace", false));

    // Once: what is stored now is by place, whatever the keyboard.
    ink::LogBuffer::clear();
    // The same layout again, so a second conversion would show: it would carry punch's Q on to A
    // and jump's Z to W. The stored flag prevents that.
    FrenchKeyboard french;
    bindings().load();
    EXPECT_EQ(stored(COMMAND_PUNCH), "Q, key 233 | X");
    EXPECT_EQ(stage(COMMAND_JUMP).keys, std::vector<int>{key::Z});
    EXPECT_TRUE(ink::LogBuffer::lines().empty());
}

TEST_F(ControlBindingsTest, WithoutAKnownLayoutStoredKeysStayWhereTheNamesPutThem) {
    host.setString("controlPunch", "Q | X");
    bindings().load();
    EXPECT_EQ(stored(COMMAND_PUNCH), "Q | X");
    EXPECT_EQ(stage(COMMAND_PUNCH).keys, std::vector<int>{key::Q});
    // The flag is set even with no layout to go by, so a layout that becomes known later does not
    // move these keys.
    EXPECT_TRUE(host.getBool("controlKeysByPlace", false));
    EXPECT_TRUE(ink::LogBuffer::lines().empty());
}
