/*
 * Turns the program's arguments into a LaunchOptions and, when something is wrong, one message to
 * print. parseCommandLine makes two passes over the problem: a loop checks each option by itself
 * and stores its value, then a series of tests refuses options that do not go together. The
 * number, size, range and name helpers only report whether a text fits, so the wording of errors
 * stays in parseCommandLine. The first error found is the one kept, which is why later steps test
 * that the error is still empty. The same code also builds the help texts and maps difficulties
 * and heroes to their names and back.
 */
#include "platform/launch/CommandLine.h"

#include <charconv>

#include "platform/host/DesktopHost.h"
#include "base/OnlinePlayer.h"
#include "platform/launch/FrameSize.h"
#include "stage/GameScene.h"

namespace {

// Accepts a text only if the whole of it is a number that fits T. "12a" is refused because
// from_chars stops at the "a", short of the end; an empty text, a leading space or a leading "+"
// is refused too. The output may still have been written on failure ("12a" leaves 12), so callers
// must go by the result.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first "x": "960x640" has it at index 3, giving "960" and "640". A second "x" lands
// in the height part and makes that fail. Width can already be set when the height is refused.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
           isFrameSideAccepted(width) && isFrameSideAccepted(height);
}

// "A-B", or "A" alone for one stage.
bool parseStageRange(const std::string& text, int& first, int& last) {
    // With a dash in front, as in "-3", the first part is empty and fails to parse, so a negative
    // stage cannot get through. "3-" fails likewise on its empty second part.
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!parseNumber(text, first)) return false;
        last = first;
    } else if (!parseNumber(text.substr(0, dash), first) || !parseNumber(text.substr(dash + 1), last)) {
        return false;
    }
    // "4-4" passes as a single stage, "6-1" does not: the range must run upwards and end no later
    // than the last stage.
    return first > 0 && last >= first && last <= GameScene::kLastStage;
}

// "survival1" or "survival2": the map; 0 for anything else.
int survivalMapOf(const std::string& text) {
    if (text == "survival1") return 1;
    if (text == "survival2") return 2;
    return 0;
}

}  // namespace

// The side limit is put in from kMaxFrameSide, which the --window error prints as well, so the two
// texts cannot drift apart.
std::string commandLineUsage() {
    return "Usage: stickbrawl [options]\n"
           "  --window WxH        window size in pixels, each side up to " + std::to_string(kMaxFrameSide) +
           " (default: twice the design size)\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --headless          run without a window\n"
           "  --frames N          headless: run N frames, then exit\n"
           "  --screenshot FILE   headless: write the last frame as PNG\n"
           "  --data-dir DIR      where the saves and the settings live (default: below)\n"
           "  --resources DIR     where the game's generated content is\n"
           "  --seed N            repeatable randomness\n"
           "  --stage N           start straight in stage N (from 1)\n"
           "  --mode MODE         with --stage: classic (default) or survival\n"
           "  --autoplay A-B      a bot plays the game through its menus, headless, on a fresh\n"
           "                      slot kept in memory: a new game, then classic stages 1 to B,\n"
           "                      buying upgrades between them; a line per stage, then a\n"
           "                      summary of A to B (exit code 1 unless all were cleared);\n"
           "                      with --data-dir it goes on with the game saved there\n"
           "  --autoplay survivalN  the bot plays survival map N (1 or 2) until the hero falls\n"
           "  --difficulty LEVEL  the autoplayer's new game: easy, medium (default) or hard\n"
           "  --hero NAME         the autoplayer's hero: ryan (default) or slash\n"
           "  --players N         with --stage or --autoplay: 2 plays both heroes side by side\n"
           "  --record FILE       record every stage played into FILE (run.replay: the next ones\n"
           "                      into run-2.replay, run-3.replay, ...) to play again with --replay\n"
           "  --replay FILE       play a recorded stage back; with --headless to the end (or for\n"
           "                      --frames N frames of the stage), printing what it came to\n"
           "  --leaderboard URL   the online leaderboard's server (kept; \"off\" forgets it): every\n"
           "                      survival run and cleared stage is sent to it in the background\n"
           "  --name NAME         your name on the online boards (kept): 1 to 16 letters, digits,\n"
           "                      spaces, - and _\n"
           "  --submit FILE       send a replay to the leaderboard, wait for its verdict and print\n"
           "                      it (exit code 0 when it counts)\n"

           "  --verbose           also write the debug lines (launch count, focus) to standard error\n"
           "  --version           print the game's version\n"
           "  -h, --help          this text\n"
           "An option's value may also follow it after \"=\": --window=1136x640.\n"
           "Controls: mouse or touch on the on-screen buttons; Escape or Backspace is Back.\n";
}

// The folders come from the same DesktopHost functions that the launch falls back on without
// --data-dir, so what is printed is what a plain run uses.
std::string commandLineFacts() {
    return "Folders (--data-dir DIR keeps both in DIR):\n"
           "  saves and progress  " + DesktopHost::defaultFolder().string() + "  ($XDG_DATA_HOME/stickbrawl)\n"
           "  settings            " + DesktopHost::defaultConfigFolder().string() + "  ($XDG_CONFIG_HOME/stickbrawl)\n"
           "                      (the window, fullscreen, the volumes and the controls)\n"
           "Exit codes:\n"
           "  0  the game ended as asked\n"
           "  1  it could not do what it was asked (a screenshot, the data folder, a save, a stage,\n"
           "     an autoplay that did not clear its stages); standard error says why\n"
           "  2  a bad command line, or no display to open the window on (--headless runs without one)\n";
}

// Medium leaves the switch for the final return, which also covers a value outside the
// enumeration. With no default label, compilers that check switches can warn when a difficulty is
// added and not named here.
const char* nameOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Hard: return "hard";
        case Difficulty::Medium: break;
    }
    return "medium";
}

// Compares with nameOf instead of holding the words a second time. A new difficulty has to join
// this list too, or its name will not be recognised. Case counts: "Easy" gives nullopt.
std::optional<Difficulty> difficultyNamed(const std::string& name) {
    for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        if (name == nameOf(difficulty)) return difficulty;
    return std::nullopt;
}

const char* heroName(int hero) { return hero == 1 ? "slash" : "ryan"; }

// "ryan" yields an optional that holds 0, so callers must test whether there is a value, not
// whether it is nonzero.
std::optional<int> heroNamed(const std::string& name) {
    for (int hero : {0, 1})
        if (name == heroName(hero)) return hero;
    return std::nullopt;
}

// Expects the arguments without the program's name, which would be taken for an unknown option.
// Check the error before using the options: after a failure they hold whatever was stored up to
// that point. When an option is repeated, its later value replaces the earlier one.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    LaunchOptions& o = result.options;
    // These three flags remember that an option was written, which its value cannot show: "--mode
    // classic" stores 0, the default.
    bool modeGiven = false;
    bool difficultyGiven = false;
    bool heroGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "--option=value" is "--option value".
        const std::size_t equals = arguments[i].rfind("--", 0) == 0 ? arguments[i].find('=') : std::string::npos;
        // "--window=1136x640" has its "=" at index 8, so arg is "--window" and the rest is
        // attached. Without "=", equals is npos and substr returns the whole argument. Only the
        // first "=" splits, so a value may contain more of them.
        const std::string arg = arguments[i].substr(0, equals);
        std::optional<std::string> attached;
        // "--name=" attaches an empty string, which is a value given, unlike no attachment at all.
        if (equals != std::string::npos) attached = arguments[i].substr(equals + 1);
        // Options with a value take it from after "=", or else the next argument.
        bool valueTaken = false;
        // Fills out and returns true, or sets the error and returns false when the arguments have
        // run out. Callers then break, which leaves the argument loop.
        auto value = [&](std::string& out) {
            valueTaken = true;
            if (attached) {
                out = *attached;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so that the value is not read as an option in the
            // next round.
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--frames") {
            if (!value(v)) break;
            // 0 is refused because it stands for "not given" in LaunchOptions.
            if (!parseNumber(v, o.frames) || o.frames <= 0) result.error = "--frames wants a positive number, not \"" + v + "\"";
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (arg == "--window") {
            if (!value(v)) break;
            if (!parseWindowSize(v, o.windowWidth, o.windowHeight)) result.error = "--window wants WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxFrameSide) + ", e.g. 960x640, not \"" + v + "\"";
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (arg == "--resources") {
            if (!value(o.resourcesDir)) break;
        } else if (arg == "--seed") {
            if (!value(v)) break;
            // Parsed into a local first, so that o.seed stays empty unless the number is good.
            // Being unsigned and 32 bits wide, it refuses "-1" and 4294967296.
            std::uint32_t seed = 0;
            if (parseNumber(v, seed)) o.seed = seed;
            else result.error = "--seed wants a number from 0 to 4294967295, not \"" + v + "\"";
        } else if (arg == "--players") {
            if (!value(v)) break;
            if (!parseNumber(v, o.players) || o.players < 1 || o.players > 2)
                result.error = "--players wants 1 or 2, not \"" + v + "\"";
        } else if (arg == "--stage") {
            if (!value(v)) break;
            if (!parseNumber(v, o.stage) || o.stage <= 0) result.error = "--stage wants a stage number from 1, not \"" + v + "\"";
        } else if (arg == "--mode") {
            if (!value(v)) break;
            modeGiven = true;
            if (v == "classic") o.mode = 0;
            else if (v == "survival") o.mode = 1;
            else result.error = "--mode wants classic or survival, not \"" + v + "\"";
        } else if (arg == "--autoplay") {
            if (!value(v)) break;
            // The last --autoplay is the one played.
            o.autoplayFirst = o.autoplayLast = 0;
            // "survival2" gives 2 and the range is not parsed; "4-9" gives 0 here and then sets 4
            // and 9. Since both stage numbers were cleared just before, a survival map never
            // stands beside stages from an earlier --autoplay.
            o.autoplaySurvival = survivalMapOf(v);
            if (o.autoplaySurvival == 0 && !parseStageRange(v, o.autoplayFirst, o.autoplayLast))
                result.error = "--autoplay wants stages FIRST-LAST from 1 to " + std::to_string(GameScene::kLastStage) +
                               ", e.g. 1-6, or survival1 or survival2, not \"" + v + "\"";
        } else if (arg == "--difficulty") {
            if (!value(v)) break;
            difficultyGiven = true;
            if (const std::optional<Difficulty> named = difficultyNamed(v)) o.difficulty = *named;
            else result.error = "--difficulty wants easy, medium or hard, not \"" + v + "\"";
        } else if (arg == "--hero") {
            if (!value(v)) break;
            heroGiven = true;
            if (const std::optional<int> named = heroNamed(v)) o.hero = *named;
            else result.error = "--hero wants ryan or slash, not \"" + v + "\"";
        } else if (arg == "--record") {
            if (!value(o.recordFile)) break;
        } else if (arg == "--replay") {
            if (!value(o.replayFile)) break;
        } else if (arg == "--leaderboard") {
            if (!value(o.leaderboardUrl)) break;
            // "off" is no address but the word that forgets the server, so it passes whatever
            // addressProblem says of it.
            if (const std::string problem = addressProblem(o.leaderboardUrl); o.leaderboardUrl != "off" && !problem.empty())
                result.error = "--leaderboard: " + problem + ", not \"" + o.leaderboardUrl + "\"";
        } else if (arg == "--name") {
            if (!value(o.playerName)) break;
            if (const std::string problem = nameProblem(o.playerName); !problem.empty())
                result.error = "--name: " + problem + ", not \"" + o.playerName + "\"";
        } else if (arg == "--submit") {
            if (!value(o.submitFile)) break;
        } else {
            result.error = "unknown option \"" + arg + "\"";
        }
        // Catches "--headless=1": a value is attached but no branch asked for it. An unknown
        // option keeps its own message, as the error is already set.
        if (result.error.empty() && attached && !valueTaken) result.error = arg + " takes no value";
        if (!result.error.empty()) break;
    }
    // The combinations are tested after the loop so that the order of options does not matter:
    // "--frames 10 --headless" is fine.
    if (result.error.empty() && !o.headless && (o.frames > 0 || !o.screenshot.empty()))
        result.error = "--frames and --screenshot need --headless";
    // Stage 0 means no --stage was given, as the loop accepts only positive numbers.
    if (result.error.empty() && modeGiven && o.stage == 0) result.error = "--mode needs --stage";
    if (result.error.empty() && o.players > 1 && o.stage == 0 && !o.autoplays())
        result.error = "--players needs --stage or --autoplay (in the menus a second player joins with a button)";
    if (result.error.empty() && o.autoplays() && o.stage > 0) result.error = "--autoplay and --stage exclude each other";
    // Goes by the flag, so even "--difficulty medium", the default, is refused without --autoplay.
    if (result.error.empty() && difficultyGiven && !o.autoplays())
        result.error = "--difficulty is the autoplayer's: it needs --autoplay";
    if (result.error.empty() && heroGiven && !o.autoplays()) result.error = "--hero is the autoplayer's: it needs --autoplay";
    // Reached only with --headless: "--autoplay 1-6 --frames 5" alone is already stopped by the
    // earlier --headless test.
    if (result.error.empty() && o.autoplays() && (o.frames > 0 || !o.screenshot.empty()))
        result.error = "--autoplay plays to the end of its stages and draws nothing: no --frames or --screenshot";
    // A replay brings its own stage and records nothing.
    if (result.error.empty() && !o.replayFile.empty() && (o.stage > 0 || o.autoplays() || !o.recordFile.empty()))
        result.error = "--replay plays the stage it recorded: no --stage, --autoplay or --record with it";
    if (result.error.empty() && !o.submitFile.empty() && (o.stage > 0 || o.autoplays() || !o.replayFile.empty()))
        result.error = "--submit only sends its file: no --stage, --autoplay or --replay with it";
    return result;
}
