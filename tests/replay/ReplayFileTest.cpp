// The replay file: what is written reads back exactly, and what is not a replay of this game
// as it was written is refused with the reason, before anything of it is used.

#include "replay/ReplayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/io/IoTestHelpers.h"
#include "replay/Fnv64.h"

using Kind = ink::PlatformEvent::Kind;

namespace {

// Stands both in the files sample() writes and as the version the reader takes for its own. A file
// of another version is refused, so the two have to agree.
constexpr const char* kVersion = "0.1";

ink::PlatformEvent touch(ink::TouchPhase phase, int id, float x, float y) {
    ink::PlatformEvent e{Kind::Touch};
    e.touch = {phase, id, {x, y}};
    return e;
}

// Builds the inputs that carry a code rather than a place: `key` is the key, button or axis, and
// `value` matters for an axis, where it is the position. The other kinds leave it at 0.
ink::PlatformEvent coded(Kind kind, int key, int value = 0) {
    ink::PlatformEvent e{kind};
    e.key = key;
    e.value = value;
    return e;
}

// A stage with some of everything: every kind of input, checkpoints, a slot text with new
// lines and quotes, and an end panel.
Replay sample() {
    Replay r;
    r.version = kVersion;
    r.level = 3;
    r.mode = 1;
    r.screen = ink::Size{568, 320};
    // A zero and an all-ones word sit among the four, so lost leading zeros or a signed reading
    // would show: the 0 is written as 00000000.
    r.random = {0x1a2b3c4d, 0, 0xffffffff, 7};
    // The two-player test gives its partner slot 0, which works because this one is 1; the reader
    // refuses a partner on the same slot.
    r.slot = 1;
    // Filled by position: launch count, next review request, classic total, the three flags, then
    // music and sound volume. The flags alternate, so two neighbours swapped in the file would be
    // noticed.
    r.store = {12, 15, 98765, true, false, true, 0.35f, 1.0f};
    r.tintTurn = 2;
    r.bloodLook = 1;
    // The values hold spaces, commas and bars, so a reader that split the line at each space would
    // lose most of them.
    r.preferences = {{"controlWalkRight", "Q | d-pad right, stick right"}, {"controlPunch", "Z, J | X"}};
    r.storedText = "<?xml version=\"1.0\"?>\n<root>\n  <coins value=\"5\"/>\n</root>\n";
    // No new line at the end, unlike the stored text. Its 6 + 1 + 7 bytes are the 14 in the
    // "active 14" line that a refusal case below edits.
    r.activeText = "<root>\n</root>";
    // Frames may repeat but never go back, and the order within a frame is kept. The coordinates
    // include 319.99997, a small negative and 1e5, which come back changed if the text carries too
    // few digits.
    r.inputs = {
        {1, touch(ink::TouchPhase::Began, 65539, 401.5f, 35.f)},
        {1, coded(Kind::KeyDown, 0x4000004F)},
        {2, touch(ink::TouchPhase::Moved, 0, 0.1f, 319.99997f)},
        {2, touch(ink::TouchPhase::Ended, 0, -3.25e-3f, 1e5f)},
        {2, touch(ink::TouchPhase::Cancelled, -4, 0, 0)},
        {60, coded(Kind::KeyUp, 'z')},
        {61, coded(Kind::PadButtonDown, 10)},
        {61, coded(Kind::PadButtonUp, 10)},
        {62, coded(Kind::PadAxis, 0, -32768)},
        {63, ink::PlatformEvent{Kind::PadRemoved}},
        {64, ink::PlatformEvent{Kind::Back}},
        {64, ink::PlatformEvent{Kind::Hidden}},
        {64, ink::PlatformEvent{Kind::Shown}},
        {65, ink::PlatformEvent{Kind::FocusLost}},
        {65, ink::PlatformEvent{Kind::FocusGained}},
    };
    // The second digest is small on purpose: 42 has to be written as 000000000000002a, since the
    // reader wants all sixteen digits.
    r.checkpoints = {{60, 0x0123456789abcdefull}, {120, 42}};
    // Later than the last checkpoint, at 120. The reader refuses an end that lies before anything
    // already listed.
    r.endFrame = 150;
    r.outcome = Replay::Outcome::Cleared;
    r.finalDigest = 0xfedcba9876543210ull;
    r.figures = {700, 770, 750, 2, 300, 1200, 4, 1, 1205, 1300, 616, 294};
    return r;
}

// Compares the touch only for touch events, because the other kinds never fill it in. The checks
// do not stop the test, so a caller looping over inputs should name the index with SCOPED_TRACE.
void expectSameEvent(const ink::PlatformEvent& a, const ink::PlatformEvent& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.pad, b.pad);
    if (a.kind != Kind::Touch) return;
    EXPECT_EQ(a.touch.phase, b.touch.phase);
    EXPECT_EQ(a.touch.id, b.touch.id);
    // Bit for bit: a touch a hair off the recorded one can miss a button's edge.
    EXPECT_EQ(a.touch.location.x, b.touch.location.x);
    EXPECT_EQ(a.touch.location.y, b.touch.location.y);
}

// `body` with the checksum line it needs, so only what the body says is judged.
std::string sealed(const std::string& body) { return body + "sum " + digestText(Fnv64::of(body)) + "\n"; }

// The text without its checksum line.
std::string unsealed(const std::string& text) { return text.substr(0, text.rfind("sum ")); }

// Reads a text that has to be refused and returns the reason, which callers search for a fragment.
// Should it read after all, the test fails with the first 400 characters of the text, and the
// search then runs on whatever problem came back.
std::string problemReading(const std::string& text) {
    const ReplayReading reading = readReplay(text, kVersion);
    EXPECT_FALSE(reading.replay) << "read as a replay:\n" << text.substr(0, 400);
    return reading.problem;
}

}  // namespace

TEST(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
    const Replay written = sample();
    // Goes through text only, with no file involved, so a failure here lies in the format and not
    // in loading or saving.
    const ReplayReading reading = readReplay(writeReplay(written), kVersion);
    ASSERT_TRUE(reading.replay) << reading.problem;
    const Replay& read = *reading.replay;
    EXPECT_EQ(read.version, written.version);
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.mode, 1);
    ASSERT_TRUE(read.screen);
    EXPECT_EQ(read.screen->width, 568);
    EXPECT_EQ(read.screen->height, 320);
    EXPECT_EQ(read.random, written.random);
    EXPECT_EQ(read.slot, 1);
    EXPECT_EQ(read.store.launchCount, 12);
    EXPECT_EQ(read.store.nextReviewRequestCount, 15);
    EXPECT_EQ(read.store.classicModeTotalScore, 98765);
    EXPECT_TRUE(read.store.hasReviewed);
    EXPECT_FALSE(read.store.showedSkillUpgradeGuide);
    EXPECT_TRUE(read.store.showedStatUpgradeGuide);
    // Compared exactly, not within a tolerance: 0.35 has no exact binary form, so its text must
    // carry enough digits to give back the very same float.
    EXPECT_EQ(read.store.musicVolume, 0.35f);
    EXPECT_EQ(read.store.sfxVolume, 1.0f);
    EXPECT_EQ(read.tintTurn, 2u);
    EXPECT_EQ(read.bloodLook, 1);
    EXPECT_EQ(read.preferences, written.preferences);
    // Set by the reader when the file has a preferences line, even one that counts none; without
    // that line it stays false, as the test of an older file shows.
    EXPECT_TRUE(read.preferencesRecorded);
    EXPECT_EQ(read.storedText, written.storedText);
    EXPECT_EQ(read.activeText, written.activeText);
    // Must stop the test when the sizes differ, since the loop indexes both lists by the length of
    // one.
    ASSERT_EQ(read.inputs.size(), written.inputs.size());
    for (std::size_t i = 0; i < read.inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.inputs[i].frame, written.inputs[i].frame);
        expectSameEvent(read.inputs[i].event, written.inputs[i].event);
    }
    ASSERT_EQ(read.checkpoints.size(), 2u);
    EXPECT_EQ(read.checkpoints[0].frame, 60u);
    EXPECT_EQ(read.checkpoints[0].digest, 0x0123456789abcdefull);
    EXPECT_EQ(read.checkpoints[1].digest, 42u);
    EXPECT_EQ(read.endFrame, 150u);
    EXPECT_EQ(read.outcome, Replay::Outcome::Cleared);
    EXPECT_EQ(read.finalDigest, written.finalDigest);
    EXPECT_EQ(read.figures, written.figures);
}

// `event` as it came from the pad in `seat`.
ink::PlatformEvent fromPad(ink::PlatformEvent event, int seat) {
    event.pad = seat;
    return event;
}

TEST(ReplayFileTest, AStageOfTwoPlayersKeepsTheSecondSlotAndWhosePadEachInputCameFrom) {
    Replay two = sample();
    const std::string alone = writeReplay(two);
    // The partner's lines are left out altogether for one player, not written empty, so such a
    // file looks the same as one that knows of no second player.
    EXPECT_EQ(alone.find("partner"), std::string::npos) << "one player's file says nothing of a second";
    two.partnerSlot = 0;
    two.partnerStoredText = "<root>\n  <coins value=\"9\"/>\n</root>\n";
    // Empty on purpose, next to a stored text that is not: the reader has to take a text of no
    // bytes and still find the line after it.
    two.partnerActiveText = "";
    // The new inputs start at frame 70, after the sample's last at 65, to keep the frames in
    // order. Seats 1 and 2 are both used, so a reader that kept merely "some other pad" would be
    // caught.
    two.inputs.push_back({70, fromPad(coded(Kind::PadButtonDown, 2), 1)});
    two.inputs.push_back({70, fromPad(coded(Kind::PadAxis, 1, 32767), 2)});
    two.inputs.push_back({71, fromPad(ink::PlatformEvent{Kind::PadRemoved}, 1)});
    const std::string text = writeReplay(two);
    EXPECT_NE(text.find("input 70 pad-down 2 pad 1\n"), std::string::npos) << text;
    const ReplayReading reading = readReplay(text, kVersion);
    ASSERT_TRUE(reading.replay) << reading.problem;
    EXPECT_EQ(reading.replay->partnerSlot, 0);
    EXPECT_EQ(reading.replay->partnerStoredText, two.partnerStoredText);
    EXPECT_EQ(reading.replay->partnerActiveText, "");
    ASSERT_EQ(reading.replay->inputs.size(), two.inputs.size());
    for (std::size_t i = 0; i < two.inputs.size(); ++i) expectSameEvent(reading.replay->inputs[i].event, two.inputs[i].event);

    // One edit of the good file: the text to find, what to put in its place, and a fragment of the
    // reason expected for it.
    struct Bad {
        std::string from, to, problem;
    };
    for (const Bad& bad : {Bad{"partner 0\n", "partner 1\n", "the other slot"},
                           Bad{"input 70 pad-down 2 pad 1", "input 70 key-down 2 pad 1", "only a pad's input"},
                           Bad{"input 70 pad-down 2 pad 1", "input 70 pad-down 2 pad 99", "pad"}}) {
        std::string edited = unsealed(text);
        // The body is edited without its checksum and sealed again afterwards. Otherwise each case
        // would be refused for the checksum and the rule it is about would never be reached.
        edited.replace(edited.find(bad.from), bad.from.size(), bad.to);
        EXPECT_NE(problemReading(sealed(edited)).find(bad.problem), std::string::npos) << bad.to;
    }
}

TEST(ReplayFileTest, ALeftStageHasNoResultAndAFreshSlotNoText) {
    Replay left = sample();
    // The final digest and the figures from sample() stay filled in, yet no result line may
    // appear: the outcome decides whether one is written.
    left.outcome = Replay::Outcome::Left;
    left.storedText.clear();
    left.activeText.clear();
    left.inputs.clear();
    left.checkpoints.clear();
    const std::string text = writeReplay(left);
    EXPECT_EQ(text.find("result"), std::string::npos);
    const ReplayReading reading = readReplay(text, kVersion);
    ASSERT_TRUE(reading.replay) << reading.problem;
    EXPECT_EQ(reading.replay->outcome, Replay::Outcome::Left);
    EXPECT_EQ(reading.replay->storedText, "");
    EXPECT_EQ(reading.replay->activeText, "");
    EXPECT_TRUE(reading.replay->inputs.empty());
}

TEST(ReplayFileTest, AFileFromBeforeTheScreenAndPreferencesWereKeptStillReads) {
    Replay plain = sample();
    plain.preferences.clear();
    std::string body = unsealed(writeReplay(plain));
    // Both lines are taken out of a freshly written file to get the older form. With the list
    // empty the writer still puts "preferences 0", and that is what tells "none kept" from "not
    // recorded".
    for (const std::string line : {"preferences 0\n", "screen 568 320\n"}) {
        const std::size_t at = body.find(line);
        // A line that is not found has to stop the test here, because erasing at npos would throw.
        ASSERT_NE(at, std::string::npos) << line;
        body.erase(at, line.size());
    }
    const ReplayReading reading = readReplay(sealed(body), kVersion);
    ASSERT_TRUE(reading.replay) << reading.problem;
    EXPECT_FALSE(reading.replay->screen);
    EXPECT_FALSE(reading.replay->preferencesRecorded);
    EXPECT_TRUE(reading.replay->preferences.empty());
    EXPECT_EQ(reading.replay->inputs.size(), plain.inputs.size());
}

TEST(ReplayFileTest, ACheckpointComesBeforeTheInputOfItsFrame) {
    // The checkpoint is the state at the start of the frame, before its input reaches the game.
    const std::string text = writeReplay(sample());
    EXPECT_LT(text.find("checkpoint 60 "), text.find("input 60 key-up"));
    // Inputs and checkpoints share one sequence ordered by frame, so a reader can go through the
    // file once and check that frames never go back.
    EXPECT_LT(text.find("input 2 touch cancelled"), text.find("checkpoint 60 "));
}

TEST(ReplayFileTest, RefusesWhatIsNotThisGamesReplayAsWritten) {
    const std::string good = writeReplay(sample());
    const std::string body = unsealed(good);
    // Changes the first place where `from` stands and seals the result again, so the reader gets
    // past the checksum and judges the edited line itself. Use it for a case about a rule; a case
    // about the checksum edits the whole text instead.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = body;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return sealed(text.replace(at, from.size(), to));
    };
    std::string edited = good;
    // "input " is six characters long, so index 6 is the first digit of the frame. The old
    // checksum stays, and its mismatch is the reason expected, although frame 50 after the
    // checkpoint of frame 60 would also break the order.
    edited[edited.find("input 60 key-up") + 6] = '5';  // frame 60 becomes 50
    std::string flipped = good;
    // `coins value="` is thirteen characters, so index 13 is the 5. One digit replaces another,
    // which leaves the byte count of the stored text right and only the checksum to tell.
    flipped[flipped.find("coins value=\"5\"") + 13] = '9';  // a richer slot

    // Each problem is a fragment to be found in the reason, so it may be a whole sentence or one
    // word. Some reasons follow from the neighbouring lines: the key-up moved to frame 1 comes
    // after the checkpoint of frame 60, and with three preferences counted but two present, the
    // next line, "stored", is taken for the third.
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "it is not a Stickbrawl replay"},
        {"some other file", "<?xml version=\"1.0\"?>\n<root/>\n", "it is not a Stickbrawl replay"},
        {"a newer format", "stickbrawl replay 2\nversion 0.1\n", "it comes from a newer game (replay format 2; this game reads format 1)"},
        {"an older format", "stickbrawl replay 0\n", "it is not a Stickbrawl replay"},
        {"another version", replaced("version 0.1", "version 0.2"),
         "it was recorded by Stickbrawl 0.2, and this is Stickbrawl 0.1: a replay plays only on the version that recorded it"},
        {"cut in the header", good.substr(0, 30), "it is cut short"},
        {"cut in the middle", good.substr(0, good.size() / 2), "it is cut short"},
        {"its last new line cut", good.substr(0, good.size() - 1), "it is cut short"},
        {"its checksum cut", good.substr(0, good.rfind("sum ")), "it is cut short: it does not end with its checksum"},
        {"an input edited", edited, "it has been edited or damaged: its contents do not match its checksum"},
        {"the slot edited", flipped, "it has been edited or damaged"},
        {"frames going back", replaced("input 60 key-up", "input 1 key-up"), "frame 1 comes after frame 60"},
        {"an unknown input", replaced("key-up 122", "key-sideways 122"), "no input is called \"key-sideways\""},
        {"a touch without a phase", replaced("touch began", "touch began-ish"), "a touch began, moved, ended or was cancelled"},
        {"a touch off any screen", replaced("401.5 35", "401.5 1e9"), "a touch lands at two numbers within a million points"},
        {"a touch nowhere", replaced("401.5 35", "nan 35"), "a touch lands at two numbers"},
        {"an axis pushed too far", replaced("pad-axis 0 -32768", "pad-axis 0 -40000"), "axis position"},
        {"a stage out of range", replaced("stage 3 survival", "stage 0 survival"), "stage number \"0\" is not a number from 1 to 999"},
        {"a mode there is not", replaced("stage 3 survival", "stage 3 arcade"), "the mode is \"arcade\""},
        {"a slot there is not", replaced("slot 1", "slot 2"), "save slot"},
        {"a volume above full", replaced("musicVolume=0.35", "musicVolume=1.5"), "music volume"},
        {"a text longer than the file", replaced("active 14", "active 999"), "the slot's text is shorter than the 999 bytes it claims"},
        {"the end before its input", replaced("end 150 cleared", "end 64 cleared"), "the stage ends at frame 64, before frame 120"},
        {"an ending there is not", replaced("end 150 cleared", "end 150 won"), "a stage ends cleared, died or left"},
        {"three stars and more", replaced("stars=2", "stars=4"), "stars"},
        {"something after the result", sealed(body + "input 151 back\n"), "nothing may follow the end of the stage but its result"},
        {"no end", sealed(body.substr(0, body.find("end 150"))), "it is cut short after line"},
        {"a checkpoint twice", replaced("checkpoint 60 0123456789abcdef\n", "checkpoint 60 0123456789abcdef\ncheckpoint 60 1\n"), "a second checkpoint for frame 60"},
        {"a random source short of a word", replaced("random 1a2b3c4d 00000000", "random 1a2b3c4d"), "\"random\" takes 4 value(s)"},
        {"a digest of the wrong length", replaced("checkpoint 120 000000000000002a", "checkpoint 120 2a"), "a digest is sixteen hex digits"},
        {"two spaces", replaced("slot 1", "slot  1"), "\"slot\" takes 1 value(s)"},
        {"a screen the game has not", replaced("screen 568 320", "screen 500 320"),
         "the screen is 480 or 568 points wide and 320 high, not 500 by 320"},
        {"a screen without a height", replaced("screen 568 320", "screen 568"), "\"screen\" takes 2 value(s)"},
        {"a preference that does not change play", replaced("controlPunch Z", "character0 Z"),
         "\"character0\" is no preference that changes play"},
        {"a preference twice", replaced("controlPunch Z, J", "controlWalkRight Z, J"), "a second \"controlWalkRight\""},
        {"fewer preferences than counted", replaced("preferences 2", "preferences 3"), "\"stored\" is no preference"},
        {"a preference with a control character", replaced("Z, J | X", "Z,\tJ | X"), "holds a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second reading happens only on a failure, to print the reason that came instead of
        // the expected one.
        EXPECT_NE(problemReading(c.text).find(c.problem), std::string::npos) << problemReading(c.text);
    }
}

TEST(ReplayFileTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    ink::test::TempFolder folder;
    const std::filesystem::path missing = folder.path() / "nowhere.replay";
    const ReplayReading absent = loadReplayFile(missing, kVersion);
    EXPECT_FALSE(absent.replay);
    // The path comes first and the reason after it. The reasons from readReplay are passed on in
    // the same form, as the cut file at the end shows.
    EXPECT_EQ(absent.problem, missing.string() + ": no such file");

    // Neither would ever end, and a pipe would not even open without a writer.
    const std::filesystem::path pipe = folder.path() / "pipe.replay";
    // With the pipe missing, the loop would meet a file that does not exist and get another
    // reason, so the test stops here if it cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& notAFile : {pipe, std::filesystem::path("/dev/zero")})
        EXPECT_EQ(loadReplayFile(notAFile, kVersion).problem, notAFile.string() + ": it is not a regular file");
    EXPECT_EQ(loadReplayFile(folder.path(), kVersion).problem, folder.path().string() + ": it is a folder");

    const std::filesystem::path cut = folder.path() / "cut.replay";
    const std::string text = writeReplay(sample());
    // The checksum line is "sum ", sixteen digits and a new line, 21 bytes in all; taking 20 away
    // leaves a lone "s". The stream is a temporary and closes at the end of the statement, so the
    // bytes are in the file before it is loaded.
    std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() - 20);
    EXPECT_EQ(loadReplayFile(cut, kVersion).problem, cut.string() + ": it is cut short: it does not end with its checksum");
}

TEST(ReplayFileTest, SavesWholeOrNotAtAllAndSaysWhy) {
    ink::test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "stage3.replay";
    std::string problem;
    ASSERT_TRUE(saveReplayFile(file, sample(), problem)) << problem;
    const ReplayReading reading = loadReplayFile(file, kVersion);
    ASSERT_TRUE(reading.replay) << reading.problem;
    // sample() builds the same replay at each call, so a fresh one can stand for what was saved.
    EXPECT_EQ(reading.replay->inputs.size(), sample().inputs.size());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "no half-written file is left beside it";

    // The parent folder does not exist, and saving does not create it: the call returns false and
    // the reason names the full path.
    const std::filesystem::path nowhere = folder.path() / "missing-folder" / "stage3.replay";
    EXPECT_FALSE(saveReplayFile(nowhere, sample(), problem));
    EXPECT_NE(problem.find(nowhere.string()), std::string::npos) << problem;
}
