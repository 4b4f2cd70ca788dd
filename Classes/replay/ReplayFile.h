#pragma once
// A recorded stage: what it takes to play it again exactly, and its text file.
//
//   stickbrawl replay 1
//   version 0.1                   the game that recorded it; only that one plays it back
//   stage 3 classic
//   screen 568 320                the design size it played on, in points (a file without this
//                                 line plays on the one the replay's window gives)
//   random 1a2b3c4d 5e6f7081 92a3b4c5 d6e7f809   the random source as the stage was built
//   slot 0                        the save slot played, and the store as the stage began:
//   store launchCount=3 nextReviewRequestCount=5 classicModeTotalScore=120 hasReviewed=0
//         showedSkillUpgradeGuide=1 showedStatUpgradeGuide=0 musicVolume=1 sfxVolume=0.5
//   turns tint=2 blood=1          the process-wide turns of the weak guys' shirts and the splashes
//   preferences 2                 the preferences that change play, as they played: one a line,
//   controlWalkRight Q | d-pad right, stick right      the key, a space, the value to the end
//   controlPunch Z, J | X         (the control bindings); a file without these lines played on
//                                 the defaults
//   stored 1234                   the slot's stored text: the next 1234 bytes, then a new line
//   <the slot's XML>
//   active 1234                   the record in play, which can differ from what is stored yet
//   <its XML>                     (a slot begun afresh), as XML; "active 0" for none
//   partner 1                     two played: the second player's slot, with its stored text
//   partner-stored 1234           and its record in play as above (one player: no such lines);
//                                 "partner 1 later": they dropped in mid-stage, their slot as then
//   <the slot's XML>
//   partner-active 1234
//   <its XML>
//   input 12 key-down 1073741903  input as the application received it, by frame
//   input 12 touch began 65539 401.5 35
//   input 12 pad-down 2 pad 1     a pad's input says which pad (its seat) unless it is the first
//   checkpoint 60 9f3c0a1b2c3d4e5f   the state digest at the start of frame 60
//   end 5321 cleared              cleared or died: its end panel showed in frame 5321; left:
//                                 the player left in frame 5321, which the stage never stepped
//   result 1a2b3c4d5e6f7081 money=700 combo=770 health=750 stars=2 reward=300 killPoints=0
//          comboBonus=0 airBonus=0 score=1234 best=0 coins=616 hp=294
//   sum 0123456789abcdef          FNV-1a 64 of every byte before this line
//
// (The store and result lines are one line each in the file.) Frame n is the n-th frame after
// the one the stage was built in; input for frame n reaches the game before frame n steps. A
// stage left before its end panel (exit, restart, the game closed) ends with "left" and has no
// result line: its replay stops where the player left.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/core/Random.h"
#include "engine/math/Geometry.h"
#include "replay/StageDigest.h"

// What the application received in a frame: never a resize or the end of the game, which are
// not the stage's.
struct ReplayInput {
    std::uint32_t frame = 0;
    ink::PlatformEvent event{ink::PlatformEvent::Kind::Back};
};

struct ReplayCheckpoint {
    std::uint32_t frame = 0;
    std::uint64_t digest = 0;
};

// The data store's own values as the stage began (see DataManager).
struct ReplayStore {
    int launchCount = 0;
    int nextReviewRequestCount = 0;
    int classicModeTotalScore = 0;
    bool hasReviewed = false;
    bool showedSkillUpgradeGuide = false;
    bool showedStatUpgradeGuide = false;
    float musicVolume = 1;
    float sfxVolume = 1;
};

// A preference the stage played by: its key and its value as text.
struct ReplayPreference {
    std::string key;
    std::string value;

    bool operator==(const ReplayPreference&) const = default;
};

struct Replay {
    enum class Outcome { Cleared, Died, Left };

    static constexpr int kFormat = 1;
    // One frame short of a day at 60 frames a second: no stage lasts that long.
    static constexpr std::uint32_t kMaxFrames = 60u * 60 * 60 * 24;
    static constexpr std::size_t kMaxSaveBytes = 1 << 20;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    std::string version;
    int level = 1;
    int mode = 0;
    // The stage is laid out, and so plays, by the screen's design width: 480 or 568 points. None
    // in a file from before the game kept it.
    std::optional<ink::Size> screen;
    ink::RandomState random{};
    int slot = 0;
    ReplayStore store;
    unsigned tintTurn = 0;
    int bloodLook = 0;
    // Empty and not recorded in a file from before the game kept them: the defaults played.
    std::vector<ReplayPreference> preferences;
    bool preferencesRecorded = true;
    std::string storedText;
    std::string activeText;  // empty: no record in play
    // The second player's slot, when two played; then its texts as the two above.
    std::optional<int> partnerSlot;
    bool partnerJoinsLater = false;
    std::string partnerStoredText;
    std::string partnerActiveText;
    std::vector<ReplayInput> inputs;  // in frame order
    std::vector<ReplayCheckpoint> checkpoints;
    std::uint32_t endFrame = 0;
    Outcome outcome = Outcome::Left;
    // Cleared or died: what the stage came to as its end panel showed.
    std::uint64_t finalDigest = 0;
    EndFigures figures;

    bool finished() const { return outcome != Outcome::Left; }
};

// "stage 3 classic", "survival map 1".
std::string describeStage(int level, int mode);
const char* outcomeName(Replay::Outcome outcome);
// "money 700, combo 770, ..., coins 616, hp 294", in the order of the result line.
std::string describeFigures(const EndFigures& figures);

std::string writeReplay(const Replay& replay);

// What reading gave: the replay, or why there is none.
struct ReplayReading {
    std::optional<Replay> replay;
    std::string problem;
};

// Refuses text that is not a replay, one of another format or game version than
// `gameVersion`, one cut short or edited (its checksum), and anything out of place or range.
ReplayReading readReplay(std::string_view text, std::string_view gameVersion);
// readReplay of a file; the problem then begins with the file's path.
ReplayReading loadReplayFile(const std::filesystem::path& path, std::string_view gameVersion);
// Through a temporary file renamed into place, so a reader never meets half a replay. False,
// with the reason in `problem` (naming the file), when it cannot be written.
bool saveReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& problem);
