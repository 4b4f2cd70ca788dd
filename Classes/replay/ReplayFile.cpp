/*
 * Turns a Replay into text and back, and keeps that text in files. writeReplay puts out lines in a
 * fixed order, with the saved slots as counted blocks of bytes, and closes with a checksum.
 * readReplay works in stages: the header's format and version, then the checksum, then the body
 * through a second Reader over Lines. The first thing a Reader cannot accept is thrown as a
 * Refusal, which readReplay catches and hands back as a message, so no half-read replay comes out.
 * Writer and reader share the tables of kinds and phases.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/io/NumberText.h"
#include "engine/io/RegularFile.h"
#include "replay/Fnv64.h"
#include "replay/StageStart.h"

using Kind = ink::PlatformEvent::Kind;

namespace {

constexpr std::string_view kMagic = "stickbrawl replay ";
constexpr std::string_view kSumPrefix = "sum ";
// Seats of pads a replay may name.
constexpr int kMostPads = 15;
// Touches land on the screen; anything this far out is not from a screen.
constexpr float kMaxCoordinate = 1e6f;
// Far more than the game has.
constexpr std::size_t kMaxPreferences = 256;

// The order must follow ink::TouchPhase: writeInput uses the phase's number as an index here, and
// eventWithoutPad casts the index back to a phase.
const char* const kPhaseNames[] = {"began", "moved", "ended", "cancelled"};

// Kinds with no arguments, by their names in the file.
struct PlainKind {
    Kind kind;
    const char* name;
};
// The writer and the reader both search these two tables, so a new kind without arguments or with
// one code needs just a row. A kind that is in neither, and is not a pad axis or a touch, would be
// written without a name and then refused on reading.
constexpr PlainKind kPlainKinds[] = {
    {Kind::Back, "back"},     {Kind::PadRemoved, "pad-removed"}, {Kind::Hidden, "hidden"},
    {Kind::Shown, "shown"},   {Kind::FocusLost, "focus-lost"},   {Kind::FocusGained, "focus-gained"},
};
// Kinds with one code.
constexpr PlainKind kCodeKinds[] = {
    {Kind::KeyDown, "key-down"},
    {Kind::KeyUp, "key-up"},
    {Kind::PadButtonDown, "pad-down"},
    {Kind::PadButtonUp, "pad-up"},
};

// The kinds that may carry a seat. The writer adds the seat to these alone, and the reader refuses
// one on any other kind.
bool isPadKind(Kind kind) {
    return kind == Kind::PadButtonDown || kind == Kind::PadButtonUp || kind == Kind::PadAxis || kind == Kind::PadRemoved;
}

// `text` in quotes for a message, cut to a length that fits one.
std::string inQuotes(std::string_view text) {
    std::string q(1, '"');
    q += text.substr(0, 40);
    q += '"';
    return q;
}

// --- writing ---

void writeInput(std::ostringstream& out, const ReplayInput& input) {
    const ink::PlatformEvent& e = input.event;
    out << "input " << input.frame << ' ';
    for (const PlainKind& k : kPlainKinds)
        if (k.kind == e.kind) out << k.name;
    for (const PlainKind& k : kCodeKinds)
        if (k.kind == e.kind) out << k.name << ' ' << e.key;
    if (e.kind == Kind::PadAxis) out << "pad-axis " << e.key << ' ' << e.value;
    if (e.kind == Kind::Touch)
        out << "touch " << kPhaseNames[static_cast<int>(e.touch.phase)] << ' ' << e.touch.id << ' '
            << ink::realText(e.touch.location.x) << ' ' << ink::realText(e.touch.location.y);
    // Seat 0 is left out, and event() takes a missing suffix as 0. A written "pad 0" would be
    // refused, since the reader accepts seats from 1.
    if (isPadKind(e.kind) && e.pad != 0) out << " pad " << e.pad;
    out << '\n';
}

// Names and order must match readResult, which takes these twelve figures by position and checks
// each name.
void writeFigures(std::ostringstream& out, const EndFigures& f) {
    out << "money=" << f.money << " combo=" << f.combo << " health=" << f.health << " stars=" << f.stars
        << " reward=" << f.reward << " killPoints=" << f.killPoints << " comboBonus=" << f.comboBonus
        << " airBonus=" << f.airBonus << " score=" << f.score << " best=" << f.best << " coins=" << f.coins
        << " hp=" << f.hp;
}

// --- reading ---

// The text line by line, each line without its new line; a last line without one is missing.
class Lines {
public:
    // Lines hands out views into the text, not copies, so the text must outlive the reader and the
    // words split from it. What goes into a Replay is copied into strings first.
    explicit Lines(std::string_view text) : text_(text) {}

    std::optional<std::string_view> next() {
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        return line;
    }
    // `count` bytes as they are, then a new line.
    std::optional<std::string_view> bytes(std::size_t count) {
        // The byte after the block must exist and be a new line. From position 10, a block of 3
        // covers 10 to 12, needs the new line at 13 and leaves the reader at 14. A wrong length is
        // therefore refused unless a new line happens to stand just there.
        if (at_ + count >= text_.size() || text_[at_ + count] != '\n')
            return std::nullopt;
        const std::string_view block = text_.substr(at_, count);
        // New lines inside the block count too, plus the one that closes it, so messages about
        // later lines keep the right number: "a", new line, "b" adds 2.
        number_ += static_cast<int>(std::count(block.begin(), block.end(), '\n')) + 1;
        at_ += count + 1;
        return block;
    }
    // The next line without taking it; empty at the end.
    std::string_view peek() const {
        const std::size_t end = text_.find('\n', at_);
        return end == std::string_view::npos ? std::string_view() : text_.substr(at_, end - at_);
    }
    bool atEnd() const { return at_ == text_.size(); }
    // The first word of the next line, which stays to be read.
    std::string_view peekWord() const {
        // at_ never passes the end of the text, so substr cannot throw here; at the end the word
        // is empty.
        const std::string_view rest = text_.substr(at_);
        return rest.substr(0, rest.find_first_of(" \n"));
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// Splits at each single space and keeps empty words: two spaces in a row give an empty word
// between them, which then fails a count or a number check. An empty line gives one empty word, so
// callers may read the first word without a test.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = line.find(' ', start);
        out.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return out;
}

// A whole number written plainly (digits, perhaps a '-' in front) from `least` to `most`.
template <class Int>
std::optional<Int> wholeNumber(std::string_view text, Int least, Int most) {
    // Twenty characters hold the longest 64-bit value, a minus sign and 19 digits.
    if (text.empty() || text.size() > 20) return std::nullopt;
    const std::string_view digits = text[0] == '-' ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The range is compared in 64 bits before the cast, so "-5" for an unsigned type is refused as
    // below `least` instead of wrapping round. Both limits must themselves fit in a signed 64-bit
    // number.
    const std::optional<std::int64_t> value = ink::parseInteger(text);
    if (!value || *value < static_cast<std::int64_t>(least) || *value > static_cast<std::int64_t>(most))
        return std::nullopt;
    return static_cast<Int>(*value);
}

// Exactly sixteen digits, with letters in lower case only, so a value has one spelling. Sixteen
// digits of four bits fill the 64 bits and the shift loses nothing.
std::optional<std::uint64_t> hexNumber(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        // Each digit moves the earlier ones up by four bits: a text ending in "1f", with zeros
        // before it, gives 1, then 1 * 16 + 15 = 31.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<float> coordinate(std::string_view text) {
    const std::optional<float> value = ink::parseFloat(text);
    // The leading space and plus sign are refused here whatever the parser makes of them. The test
    // for empty text must stand before front(), which needs a character. Infinity and not-a-number
    // fail isfinite.
    if (text.empty() || text.front() == ' ' || text.front() == '+' || !value || !std::isfinite(*value) ||
        std::fabs(*value) > kMaxCoordinate)
        return std::nullopt;
    return value;
}

// A failed read: the line it failed on and why.
struct Refusal {
    std::string problem;
};

// Reads the text once from front to back and throws at the first fault. read() must come before
// readBody(), since both move the same lines_ and the body starts where the header stops.
class Reader {
public:
    Reader(std::string_view text) : lines_(text) {}

    Replay read(std::string_view gameVersion) {
        Replay replay;
        const auto first = lines_.next();
        if (!first || !first->starts_with(kMagic)) throw Refusal{"it is not a Stickbrawl replay"};
        // The format is settled before a further line is read, so a file in another format is
        // refused with both format numbers and not with a complaint about some line that this
        // reader does not know.
        const auto format = wholeNumber<int>(first->substr(kMagic.size()), 1, 1 << 30);
        if (!format) throw Refusal{"it is not a Stickbrawl replay"};
        if (*format != Replay::kFormat)
            throw Refusal{std::string("it comes from ") + (*format > Replay::kFormat ? "a newer" : "an older") +
                          " game (replay format " + std::to_string(*format) + "; this game reads format " +
                          std::to_string(Replay::kFormat) + ")"};
        replay.version = std::string(field(expectLine(), "version", 1)[1]);
        if (replay.version != gameVersion)
            throw Refusal{std::string("it was recorded by Stickbrawl ") + replay.version + ", and this is Stickbrawl " +
                          std::string(gameVersion) + ": a replay plays only on the version that recorded it"};
        return replay;
    }

    // Takes the lines in the order in which writeReplay puts them out; a line added or moved there
    // must be added or moved here. The screen, preferences and partner parts are optional and are
    // found by looking at the next line without taking it.
    void readBody(Replay& replay) {
        const auto stage = field(expectLine(), "stage", 2);
        replay.level = number<int>(stage[1], 1, 999, "stage number");
        if (stage[2] == "classic") replay.mode = 0;
        else if (stage[2] == "survival") replay.mode = 1;
        else fail("the mode is " + inQuotes(stage[2]) + ", neither classic nor survival");
        if (lines_.peek().starts_with("screen ")) {
            const auto screen = field(expectLine(), "screen", 2);
            // The first check bounds the number and the next allows just two widths, while the
            // height must be the very text "320". So "480 320" passes, and "480 0320" does not.
            const int width = number<int>(screen[1], 1, 10000, "screen width");
            if ((width != 480 && width != 568) || screen[2] != "320")
                fail("the screen is 480 or 568 points wide and 320 high, not " + std::string(screen[1]) + " by " +
                     std::string(screen[2]));
            replay.screen = ink::Size{float(width), 320};
        }
        const auto random = field(expectLine(), "random", 4);
        for (std::size_t i = 0; i < replay.random.size(); ++i) replay.random[i] = word(random[i + 1]);
        replay.slot = number<int>(field(expectLine(), "slot", 1)[1], 0, 1, "save slot");
        readStore(replay.store);
        const auto turns = field(expectLine(), "turns", 2);
        replay.tintTurn = number<unsigned>(setting(turns[1], "tint"), 0, 3, "shirt turn");
        replay.bloodLook = number<int>(setting(turns[2], "blood"), 0, 2, "splash turn");
        readPreferences(replay);
        replay.storedText = block("stored");
        replay.activeText = block("active");
        // "partner 1 later" gives slot 1 and a later entry; "partner 1" gives the same slot from
        // the start. The whole word is compared, so a stray "partner-stored" line does not pass
        // for this one.
        if (lines_.peekWord() == "partner") {
            const std::vector<std::string_view> w = words(expectLine());
            if (w.size() != 2 && !(w.size() == 3 && w[2] == "later"))
                fail("\"partner\" takes the second player's slot, perhaps followed by \"later\"");
            replay.partnerSlot = number<int>(w[1], 0, 1, "second player's slot");
            replay.partnerJoinsLater = w.size() == 3;
            // Both slots are 0 or 1, so with two players each slot is used once.
            if (*replay.partnerSlot == replay.slot) fail("the second player plays the other slot than the first");
            replay.partnerStoredText = block("partner-stored");
            replay.partnerActiveText = block("partner-active");
        }
        readFrames(replay);
        // The checksum line is cut off before the body is read, so the text has to end right after
        // the "end" line or, for a finished stage, its result.
        if (!lines_.atEnd()) fail("nothing may follow the end of the stage but its result");
    }

private:
    // Names the line taken last, so call it after taking the faulty line and before taking
    // another. Because it never returns, eventWithoutPad can end on it without a value.
    [[noreturn]] void fail(const std::string& why) const {
        throw Refusal{std::string("line ") + std::to_string(lines_.number()) + ": " + why};
    }

    std::string_view expectLine() {
        const auto line = lines_.next();
        if (!line) throw Refusal{std::string("it is cut short after line ") + std::to_string(lines_.number())};
        return *line;
    }

    // The words of `line`, which must be `name` and `count` values.
    std::vector<std::string_view> field(std::string_view line, std::string_view name, std::size_t count) {
        // The name stays at index 0 and the values start at 1, which is why callers read from [1].
        // words() gives at least one word, so w[0] exists even for a blank line.
        std::vector<std::string_view> w = words(line);
        if (w[0] != name) fail(inQuotes(name) + " expected, not " + inQuotes(line));
        if (w.size() != count + 1) fail(inQuotes(name) + " takes " + std::to_string(count) + " value(s)");
        return w;
    }

    // The value of "name=value".
    std::string_view setting(std::string_view word, std::string_view name) {
        // The length is tested before the character after the name is read. "blood=2" with the
        // name "blood" gives "2"; "blood=" gives an empty value, which the number checks refuse
        // later.
        if (!word.starts_with(name) || word.size() <= name.size() || word[name.size()] != '=')
            fail(inQuotes(std::string(name) + "=") + " expected, not " + inQuotes(word));
        return word.substr(name.size() + 1);
    }

    template <class Int>
    Int number(std::string_view text, Int least, Int most, const char* what) {
        const std::optional<Int> value = wholeNumber<Int>(text, least, most);
        if (!value)
            fail(std::string("the ") + what + " " + inQuotes(text) + " is not a number from " +
                 std::to_string(least) + " to " + std::to_string(most));
        return *value;
    }

    // "<name> <length>", then that many bytes and a new line.
    std::string block(std::string_view name) {
        // The length is read first because the saved text may hold new lines of its own and cannot
        // be taken line by line. An empty text is the length 0 followed by a blank line.
        const auto w = field(expectLine(), name, 1);
        const auto length = number<std::size_t>(w[1], 0, Replay::kMaxSaveBytes, "length of the slot's text");
        const auto bytes = lines_.bytes(length);
        if (!bytes) fail(std::string("the slot's text is shorter than the ") + std::to_string(length) + " bytes it claims");
        return std::string(*bytes);
    }

    std::uint32_t word(std::string_view text) {
        const bool hexDigits = text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        });
        if (!hexDigits) fail("the random source's state is four words of eight hex digits");
        // Eight zeros in front make up the sixteen digits hexNumber wants: "0000001f" becomes 31.
        // The digits were checked above, so the optional is never empty here.
        return static_cast<std::uint32_t>(*hexNumber(std::string(8, '0') + std::string(text)));
    }

    bool flag(std::string_view text, const char* what) { return number<int>(text, 0, 1, what) == 1; }

    float volume(std::string_view text, const char* what) {
        const std::optional<float> value = ink::parseFloat(text);
        // Written as "not within 0 to 1" so that not-a-number is refused as well: its comparisons
        // are false, and a test for below 0 or above 1 would let it through.
        if (!value || !(*value >= 0 && *value <= 1)) fail(std::string("the ") + what + " is not a number from 0 to 1");
        return *value;
    }

    void readStore(ReplayStore& store) {
        // The settings go by position and each name is checked as well, so two swapped settings
        // are refused rather than read into each other's fields.
        const auto w = field(expectLine(), "store", 8);
        store.launchCount = number<int>(setting(w[1], "launchCount"), INT32_MIN, INT32_MAX, "launch count");
        store.nextReviewRequestCount =
            number<int>(setting(w[2], "nextReviewRequestCount"), INT32_MIN, INT32_MAX, "next review request");
        store.classicModeTotalScore =
            number<int>(setting(w[3], "classicModeTotalScore"), INT32_MIN, INT32_MAX, "classic total score");
        store.hasReviewed = flag(setting(w[4], "hasReviewed"), "review flag");
        store.showedSkillUpgradeGuide = flag(setting(w[5], "showedSkillUpgradeGuide"), "skill guide flag");
        store.showedStatUpgradeGuide = flag(setting(w[6], "showedStatUpgradeGuide"), "stat guide flag");
        store.musicVolume = volume(setting(w[7], "musicVolume"), "music volume");
        store.sfxVolume = volume(setting(w[8], "sfxVolume"), "effects volume");
    }

    // Optional: a file from before the game kept them has none, and plays on the defaults.
    void readPreferences(Replay& replay) {
        // "preferences 0" does not come this way: it says that preferences were recorded and that
        // there were none.
        if (!lines_.peek().starts_with("preferences ")) {
            replay.preferencesRecorded = false;
            return;
        }
        const auto count = number<std::size_t>(field(expectLine(), "preferences", 1)[1], 0, kMaxPreferences,
                                                "count of preferences");
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view line = expectLine();
            // The first space parts key from value, so a key has no spaces while a value may: "key
            // a b" gives "key" and "a b". Without a space the whole line is the key and the value
            // is empty.
            const std::size_t space = line.find(' ');
            ReplayPreference preference{std::string(line.substr(0, space)),
                                        space == std::string_view::npos ? "" : std::string(line.substr(space + 1))};
            if (!changesPlay(preference.key))
                fail(inQuotes(preference.key) + " is no preference that changes play");
            // The cast to unsigned keeps bytes from 0x80 up, as in UTF-8 text, from counting as
            // negative and so as control characters where char is signed.
            if (std::any_of(preference.value.begin(), preference.value.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                fail("the value of " + preference.key + " holds a control character");
            // Looks through all the earlier ones each time, which stays cheap because
            // kMaxPreferences bounds the list.
            for (const ReplayPreference& earlier : replay.preferences)
                if (earlier.key == preference.key) fail("a second " + inQuotes(preference.key));
            replay.preferences.push_back(std::move(preference));
        }
    }

    // Input and checkpoints in frame order, then the end and the result.
    void readFrames(Replay& replay) {
        std::uint32_t lastFrame = 0;
        while (true) {
            const std::string_view line = expectLine();
            const std::vector<std::string_view> w = words(line);
            if (w[0] == "end") {
                readEnd(replay, w, lastFrame);
                return;
            }
            if (w[0] != "input" && w[0] != "checkpoint") fail("\"input\", \"checkpoint\" or \"end\" expected");
            if (w.size() < 3) fail(inQuotes(w[0]) + " takes a frame and what happened in it");
            const auto frame = number<std::uint32_t>(w[1], 0, Replay::kMaxFrames, "frame");
            // Frames may repeat but not go back: several inputs can share a frame, so only a
            // smaller number is refused. The replay's lists therefore come out sorted by frame.
            if (frame < lastFrame)
                fail(std::string("frame ") + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
            lastFrame = frame;
            if (w[0] == "checkpoint") {
                if (w.size() != 3) fail("\"checkpoint\" takes a frame and a digest");
                // As frames never go back, a second checkpoint for a frame can only follow the
                // first among the checkpoints, and comparing with the last one is enough.
                if (!replay.checkpoints.empty() && replay.checkpoints.back().frame == frame)
                    fail(std::string("a second checkpoint for frame ") + std::to_string(frame));
                replay.checkpoints.push_back({frame, digest(w[2])});
            } else {
                replay.inputs.push_back({frame, event(w)});
            }
        }
    }

    std::uint64_t digest(std::string_view text) {
        const std::optional<std::uint64_t> value = hexNumber(text);
        if (!value) fail("a digest is sixteen hex digits, not " + inQuotes(text));
        return *value;
    }

    // "input <frame> <kind> <arguments...>", for a pad's perhaps followed by "pad <seat>".
    ink::PlatformEvent event(std::vector<std::string_view> w) {
        int seat = 0;
        // The shortest input with a seat is five words, such as "input 12 pad-removed pad 2". The
        // seat 2 is taken off the end first, which leaves three words, so that eventWithoutPad can
        // count the arguments of the kind itself.
        if (w.size() >= 5 && w[w.size() - 2] == "pad") {
            seat = number<int>(w.back(), 1, kMostPads, "pad");
            w.resize(w.size() - 2);
        }
        ink::PlatformEvent e = eventWithoutPad(w);
        // The kind is known only after the rest is parsed, so the seat is judged here and not
        // where it was read.
        if (seat != 0 && !isPadKind(e.kind)) fail("only a pad's input comes from a pad");
        e.pad = seat;
        return e;
    }

    ink::PlatformEvent eventWithoutPad(const std::vector<std::string_view>& w) {
        const std::string_view kind = w[2];
        const auto arguments = [&](std::size_t count) {
            // The three extra words are "input", the frame and the kind. A touch with its four
            // values must thus have seven words, and after this check the indexes up to w[6]
            // exist.
            if (w.size() != count + 3) fail(inQuotes(kind) + " takes " + std::to_string(count) + " value(s)");
        };
        for (const PlainKind& k : kPlainKinds) {
            if (kind != k.name) continue;
            arguments(0);
            return ink::PlatformEvent{k.kind};
        }
        for (const PlainKind& k : kCodeKinds) {
            if (kind != k.name) continue;
            arguments(1);
            ink::PlatformEvent e{k.kind};
            e.key = number<int>(w[3], INT32_MIN, INT32_MAX, "code");
            return e;
        }
        if (kind == "pad-axis") {
            arguments(2);
            ink::PlatformEvent e{Kind::PadAxis};
            e.key = number<int>(w[3], 0, 255, "axis");
            e.value = number<int>(w[4], -32768, 32767, "axis position");
            return e;
        }
        if (kind == "touch") {
            arguments(4);
            ink::PlatformEvent e{Kind::Touch};
            // Finds the phase by name; its distance from the start of the table is the phase's
            // number.
            const auto phase = std::find(std::begin(kPhaseNames), std::end(kPhaseNames), w[3]);
            if (phase == std::end(kPhaseNames)) fail("a touch began, moved, ended or was cancelled");
            e.touch.phase = static_cast<ink::TouchPhase>(phase - std::begin(kPhaseNames));
            e.touch.id = number<int>(w[4], INT32_MIN, INT32_MAX, "touch id");
            const auto x = coordinate(w[5]), y = coordinate(w[6]);
            if (!x || !y) fail("a touch lands at two numbers within a million points");
            e.touch.location = {*x, *y};
            return e;
        }
        fail("no input is called " + inQuotes(kind));
    }

    void readEnd(Replay& replay, const std::vector<std::string_view>& w, std::uint32_t lastFrame) {
        if (w.size() != 3) fail("\"end\" takes a frame and how the stage ended");
        replay.endFrame = number<std::uint32_t>(w[1], 0, Replay::kMaxFrames, "end frame");
        // The end may share a frame with the last input or checkpoint, but may not come before it.
        if (replay.endFrame < lastFrame)
            fail(std::string("the stage ends at frame ") + std::to_string(replay.endFrame) + ", before frame " +
                 std::to_string(lastFrame));
        if (w[2] == "cleared") replay.outcome = Replay::Outcome::Cleared;
        else if (w[2] == "died") replay.outcome = Replay::Outcome::Died;
        else if (w[2] == "left") replay.outcome = Replay::Outcome::Left;
        else fail("a stage ends cleared, died or left");
        // A result line is expected just when finished() holds, the same test that makes
        // writeReplay put one out. With a stage that is not finished, a result line would be
        // refused as trailing text.
        if (replay.finished()) readResult(replay);
    }

    void readResult(Replay& replay) {
        // Thirteen values: the final digest, which has no name, and the twelve named figures from
        // writeFigures.
        const auto w = field(expectLine(), "result", 13);
        replay.finalDigest = digest(w[1]);
        EndFigures& f = replay.figures;
        constexpr long kMost = INT32_MAX;
        f.money = number<int>(setting(w[2], "money"), 0, INT32_MAX, "money rating");
        f.combo = number<int>(setting(w[3], "combo"), 0, INT32_MAX, "combo rating");
        f.health = number<int>(setting(w[4], "health"), 0, INT32_MAX, "health rating");
        f.stars = number<int>(setting(w[5], "stars"), 0, 3, "stars");
        f.reward = number<int>(setting(w[6], "reward"), 0, INT32_MAX, "reward");
        f.killPoints = number<long>(setting(w[7], "killPoints"), 0, kMost, "kill points");
        f.comboBonus = number<long>(setting(w[8], "comboBonus"), 0, kMost, "combo bonus");
        f.airBonus = number<long>(setting(w[9], "airBonus"), 0, kMost, "air bonus");
        f.score = number<long>(setting(w[10], "score"), 0, 3 * kMost, "score");
        f.best = number<long>(setting(w[11], "best"), 0, kMost, "best score");
        f.coins = number<int>(setting(w[12], "coins"), INT32_MIN, INT32_MAX, "coins");
        f.hp = number<int>(setting(w[13], "hp"), INT32_MIN, INT32_MAX, "hit points");
    }

    Lines lines_;
};

}  // namespace

std::string describeStage(int level, int mode) {
    // Mode 0 is classic and any other value counts as survival, as in writeReplay.
    return (mode == 0 ? "stage " : "survival map ") + std::to_string(level);
}

const char* outcomeName(Replay::Outcome outcome) {
    switch (outcome) {
        case Replay::Outcome::Cleared: return "cleared";
        case Replay::Outcome::Died: return "died";
        case Replay::Outcome::Left: return "left";
    }
    // Reached when the value matches none of the cases, so that the function still returns a name.
    return "left";
}

std::string describeFigures(const EndFigures& f) {
    std::ostringstream out;
    out << "money " << f.money << ", combo " << f.combo << ", health " << f.health << ", stars " << f.stars
        << ", reward " << f.reward << ", kill points " << f.killPoints << ", combo bonus " << f.comboBonus
        << ", air bonus " << f.airBonus << ", score " << f.score << ", best " << f.best << ", coins " << f.coins
        << ", hp " << f.hp;
    return out.str();
}

// The text is built whole in memory, since the checksum at its end covers all that goes before it.
// Nothing is checked here: a value outside the reader's ranges is written as it stands and refused
// when it is read.
std::string writeReplay(const Replay& replay) {
    std::ostringstream out;
    out << kMagic << Replay::kFormat << '\n';
    out << "version " << replay.version << '\n';
    out << "stage " << replay.level << (replay.mode == 0 ? " classic" : " survival") << '\n';
    if (replay.screen) out << "screen " << replay.screen->width << ' ' << replay.screen->height << '\n';
    out << "random";
    // The reader wants eight digits to a word, so the upper half of the sixteen is dropped; for a
    // 32-bit value it holds just zeros. 31 is written as "0000001f".
    for (const std::uint32_t w : replay.random) out << ' ' << digestText(w).substr(8);
    out << '\n';
    out << "slot " << replay.slot << '\n';
    const ReplayStore& s = replay.store;
    out << "store launchCount=" << s.launchCount << " nextReviewRequestCount=" << s.nextReviewRequestCount
        << " classicModeTotalScore=" << s.classicModeTotalScore << " hasReviewed=" << int(s.hasReviewed)
        << " showedSkillUpgradeGuide=" << int(s.showedSkillUpgradeGuide)
        << " showedStatUpgradeGuide=" << int(s.showedStatUpgradeGuide)
        << " musicVolume=" << ink::realText(s.musicVolume) << " sfxVolume=" << ink::realText(s.sfxVolume) << '\n';
    out << "turns tint=" << replay.tintTurn << " blood=" << replay.bloodLook << '\n';
    out << "preferences " << replay.preferences.size() << '\n';
    for (const ReplayPreference& preference : replay.preferences)
        out << preference.key << ' ' << preference.value << '\n';
    // The length counts the bytes of the text alone, not the new line that closes the block, just
    // as Lines::bytes expects.
    out << "stored " << replay.storedText.size() << '\n' << replay.storedText << '\n';
    out << "active " << replay.activeText.size() << '\n' << replay.activeText << '\n';
    if (replay.partnerSlot) {
        out << "partner " << *replay.partnerSlot << (replay.partnerJoinsLater ? " later" : "") << '\n';
        out << "partner-stored " << replay.partnerStoredText.size() << '\n' << replay.partnerStoredText << '\n';
        out << "partner-active " << replay.partnerActiveText.size() << '\n' << replay.partnerActiveText << '\n';
    }
    // A checkpoint is the state at the start of its frame, before that frame's input.
    auto checkpoint = replay.checkpoints.begin();
    // Moves one shared iterator forward, so each checkpoint is written once. With checkpoints at
    // 60 and 120 and inputs at 60 and 90, checkpoint 60 goes before input 60, nothing before input
    // 90, and 120 is left for the call after the loop. Both lists must already be in frame order,
    // or the reader refuses the file.
    const auto writeCheckpointsUpTo = [&](std::uint64_t lastFrame) {
        for (; checkpoint != replay.checkpoints.end() && checkpoint->frame <= lastFrame; ++checkpoint)
            out << "checkpoint " << checkpoint->frame << ' ' << digestText(checkpoint->digest) << '\n';
    };
    for (const ReplayInput& input : replay.inputs) {
        writeCheckpointsUpTo(input.frame);
        writeInput(out, input);
    }
    // Puts out the checkpoints later than the last input, or all of them when there was no input.
    writeCheckpointsUpTo(std::numeric_limits<std::uint64_t>::max());
    out << "end " << replay.endFrame << ' ' << outcomeName(replay.outcome) << '\n';
    if (replay.finished()) {
        out << "result " << digestText(replay.finalDigest) << ' ';
        writeFigures(out, replay.figures);
        out << '\n';
    }
    std::string text = out.str();
    // The sum covers everything before its own line, the last new line included; readReplay hashes
    // the same stretch.
    text += std::string(kSumPrefix) + digestText(Fnv64::of(text)) + '\n';
    return text;
}

ReplayReading readReplay(std::string_view text, std::string_view gameVersion) {
    if (text.size() > Replay::kMaxFileBytes) return {std::nullopt, "it is too large to be a replay"};
    try {
        // The header is read before the checksum is looked at, so a replay from another version is
        // refused for that reason first. Its success also means that two whole lines are there,
        // which the search for the last line below relies on.
        Reader header(text);
        Replay replay = header.read(gameVersion);
        // Whatever follows is only read once the checksum says it is what was written.
        if (text.back() != '\n') return {std::nullopt, "it is cut short: it does not end with its checksum"};
        // Starts one before the closing new line to find the one that ends the line above. In
        // "ab", new line, "sum 1", new line, nine characters, the search from 7 finds 2, so the
        // last line starts at 3 and is 9 - 1 - 3 = 5 long.
        const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
        const std::string_view sumLine = text.substr(lastLine, text.size() - 1 - lastLine);
        if (!sumLine.starts_with(kSumPrefix) || !hexNumber(sumLine.substr(kSumPrefix.size())))
            return {std::nullopt, "it is cut short: it does not end with its checksum"};
        // The digits were checked just above, so the value is there to be compared.
        if (*hexNumber(sumLine.substr(kSumPrefix.size())) != Fnv64::of(text.substr(0, lastLine)))
            return {std::nullopt, "it has been edited or damaged: its contents do not match its checksum"};
        // A new Reader starts at the top again, without the checksum line. Its read() is called
        // just to pass the two header lines; the body is filled into the replay that the first
        // reader made.
        Reader body(text.substr(0, lastLine));
        body.read(gameVersion);
        body.readBody(replay);
        return {std::move(replay), ""};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.problem};
    }
}

ReplayReading loadReplayFile(const std::filesystem::path& path, std::string_view gameVersion) {
    // Puts the path before the reason, for faults of the file and of its contents alike.
    const auto refuse = [&](const std::string& why) { return ReplayReading{std::nullopt, path.string() + ": " + why}; };
    const ink::FileReading file = ink::readRegularFile(path, Replay::kMaxFileBytes);
    if (!file.contents) return refuse(file.problem);
    ReplayReading reading = readReplay(*file.contents, gameVersion);
    if (!reading.replay) return refuse(reading.problem);
    return reading;
}

// Writes beside the target and then renames, so a failed write leaves a replay already at `path`
// as it was. On failure it returns false with the reason in `problem`, which is left alone on
// success.
bool saveReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& problem) {
    const std::filesystem::path temporary = path.string() + ".part";
    const std::string text = writeReplay(replay);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // The stream buffers its output, so the flush comes before the test: a full disk may show
        // only when the bytes are really handed over.
        out.flush();
        if (!out) {
            // The message is made before the removal, which could change errno.
            problem = std::string("cannot write ") + temporary.string() + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The stream's block has ended by now, so the file is closed before it is renamed; some
    // platforms refuse to rename an open file.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        problem = std::string("cannot put the replay in place as ") + path.string() + ": " + error.message();
        // Overwrites `error` with its own outcome, so the message has to be built first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
