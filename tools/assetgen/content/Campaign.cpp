// The campaign: every stage script, from the table in descriptions/campaign.txt (one line per
// stage: street, reward, gang, props, fights). Lines marked "script" name stages written by hand
// in descriptions/stages, which are copied as they are. The table's readers are level
// designers, so every mistake in it stops the build with its line number and what is wrong.
//
// The street follows from the fights: the first starts 300 points in, the next 1200 points
// further each; a fight holds the camera from 400 points behind its start to 850 ahead (1000
// when a random crowd drops in), the last one to the street's end, and the street ends 1000
// points after the last start. The boss waits at his door 480 points past the start of his
// fight, 300 before the street's end; on his block without him the door stands at the end.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "core/Output.h"

namespace assetgen::content {
namespace {

// parseStage's message spells out 40, s1 and s2, so it has to change with these two numbers.
// readCampaign demands a line for each stage and map up to them.
constexpr int kClassicStages = 40;
constexpr int kSurvivalMaps = 2;
constexpr int kTile = 512;
constexpr int kWindowWidth = 480;
constexpr int kFirstFight = 300;
constexpr int kFightSpacing = 1200;
constexpr int kCameraBehind = 400;
constexpr int kCameraAhead = 850;
// A random crowd drops up to 720 points ahead of the hero.
constexpr int kCrowdCameraAhead = 1000;
constexpr int kStreetAfterLastFight = 1000;
constexpr int kBossAhead = 480;
constexpr int kStreetAfterBoss = kBossAhead + 300;
constexpr int kBossCameraBehind = 350;
constexpr int kDoorFromStreetEnd = 300;
// How far ahead of a fight's start the outfits change: for a second fight at 1500 the event waits
// for the hero at 1300.
constexpr int kGangChangeBefore = 200;
constexpr int kSurvivalTiles = 6;
// Props stand between the first fight and the street's end, clear of the boss's door.
constexpr int kFirstSpot = 600;
constexpr int kLastSpotFromEnd = 300;
constexpr int kLastSpotBeforeBoss = 250;
constexpr int kCrateStep = 60;
constexpr int kMachineStep = 90;
// Enemies drop in from above, ahead of the hero or behind him; a flame thrower furthest ahead,
// as he keeps his distance anyway.
constexpr int kDropAhead = 420;
// spotsFor builds the stretches it keeps clear of props from these drop distances, so changing one
// can also move props.
constexpr int kFlameThrowerDrop = 460;
constexpr int kDropBehind = -260;
constexpr int kDropHeight = 260;
constexpr int kFloor = 70;

// One drop of enemies. Neighbouring equal letters share an entry: "WWPW" is kept as W 2, P 1, W 1,
// and an entry becomes one createEach action.
struct Wave {
    std::vector<std::pair<char, int>> ahead, behind;  // enemy letter and how many, in order
    std::vector<int> crowds;                          // random crowds: the "repeat" of each
};

// A boss's fight has no waves. Any other fight that came through parseFight has at least one, so
// writeFights may take waves[0].
struct Fight {
    std::vector<Wave> waves;
    char gangChange = 0;  // 'A' or 'B' when the outfits change on the way here
    char boss = 0;        // 'K' or 'M' for the boss's fight
};

// For a "script" line the fields from `street` on keep their defaults, since parseStage returns
// early. Such a stage must not be given to Street, which needs a fight to measure from.
struct StageLine {
    int lineNumber = 0;
    std::string file;  // "level7.xml", "survival2.xml"
    bool survival = false;
    int number = 0;
    bool script = false;
    int street = 0;
    int reward = 0;
    char gang = 'A';
    std::vector<std::string> spots;
    std::vector<Fight> fights;
};

// The keys are the letters the table may use for the gang: addEnemy turns away the rest, so
// dropWave can look a class up with at().
const std::map<char, const char*>& gangClasses() {
    static const std::map<char, const char*> classes = {
        {'W', "WeakGuy"}, {'P', "PipeGuy"}, {'Q', "QuickGuy"}, {'Z', "ZombieGuy"}, {'F', "FlameThrower"},
    };
    return classes;
}

const std::map<char, const char*>& bossClasses() {
    static const std::map<char, const char*> classes = {{'K', "MrK2"}, {'M', "MrK"}};
    return classes;
}

std::string sheetOf(char gang) { return std::string("images/enemiesType") + gang; }

// --- reading the table ---

class TableError : public std::runtime_error {
public:
    TableError(int line, const std::string& what) : std::runtime_error("campaign.txt:" + std::to_string(line) + ": " + what) {}
};

// Zero passes, despite the name; callers that need 1 or more check for it themselves. Text after
// the digits, as in "12x", leaves `used` short of the size. An empty text or a number too big for
// int makes stoi throw, and `value` stays at -1, which is turned down as well.
int positiveNumber(const std::string& text, int line, const char* what) {
    std::size_t used = 0;
    int value = -1;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || value < 0) throw TableError(line, std::string(what) + " \"" + text + "\" is not a number");
    return value;
}

std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, separator);) pieces.push_back(piece);
    // getline gives no piece after a final separator. Adding it back turns "W/" into "W" and an
    // empty piece, so parseWave can report the empty wave instead of the slash going unnoticed. An
    // empty text gives no pieces.
    if (!text.empty() && text.back() == separator) pieces.emplace_back();
    return pieces;
}

void addEnemy(std::vector<std::pair<char, int>>& groups, char letter, int line) {
    // The boss letters are tested first, as they are missing from gangClasses and would otherwise
    // be reported as unknown.
    if (bossClasses().count(letter)) throw TableError(line, "the boss fights alone: give him a fight of his own");
    if (!gangClasses().count(letter)) throw TableError(line, std::string("no enemy is called '") + letter + "'");
    if (!groups.empty() && groups.back().first == letter) ++groups.back().second;
    else groups.emplace_back(letter, 1);
}

Wave parseWave(const std::string& text, int line) {
    Wave wave;
    const std::size_t split = text.find('<');
    // Without a '<' `split` is npos and the whole text is ahead of the hero. "WW<Q" puts two W
    // ahead and one Q behind; a second '<' ends up in `behind`, where addEnemy refuses it.
    const std::string ahead = text.substr(0, split);
    const std::string behind = split == std::string::npos ? "" : text.substr(split + 1);
    for (std::size_t i = 0; i < ahead.size();) {
        if (ahead[i] != 'R') {
            addEnemy(wave.ahead, ahead[i++], line);
            continue;
        }
        // For "R12W" at the start of a wave `digits` stops at 3, so the crowd is 12 and the loop
        // goes on at W. A bare R gives 0 and is refused like R0.
        std::size_t digits = i + 1;
        while (digits < ahead.size() && std::isdigit(static_cast<unsigned char>(ahead[digits]))) ++digits;
        const int repeat = digits > i + 1 ? positiveNumber(ahead.substr(i + 1, digits - i - 1), line, "crowd") : 0;
        if (repeat < 1) throw TableError(line, "a random crowd needs its size, as in R3");
        wave.crowds.push_back(repeat);
        i = digits;
    }
    for (char letter : behind) {
        // These two letters need their own checks ahead of addEnemy, which would accept F and call
        // R unknown.
        if (letter == 'F') throw TableError(line, "a flame thrower behind the hero backs off out of the fight: put him ahead");
        if (letter == 'R') throw TableError(line, "a random crowd drops where it likes: put it ahead");
        addEnemy(wave.behind, letter, line);
    }
    if (wave.ahead.empty() && wave.behind.empty() && wave.crowds.empty())
        throw TableError(line, "an empty wave in \"" + text + "\"");
    return wave;
}

Fight parseFight(std::string text, int line) {
    Fight fight;
    // The outfit prefix comes off before the boss is looked for, so "B:K" is a boss's fight with a
    // change on the way. A prefix with nothing after it fails the size test, is read as a wave and
    // is refused there.
    if (text.size() > 2 && text[1] == ':') {
        fight.gangChange = text[0];
        if (fight.gangChange != 'A' && fight.gangChange != 'B')
            throw TableError(line, "the gang's outfits are A or B, not " + text.substr(0, 1));
        text = text.substr(2);
    }
    // Just a lone letter makes a boss's fight; "KW" goes on to the waves, where addEnemy refuses
    // the K.
    if (text.size() == 1 && bossClasses().count(text[0])) {
        fight.boss = text[0];
        return fight;
    }
    for (const std::string& wave : splitOn(text, '/')) fight.waves.push_back(parseWave(wave, line));
    return fight;
}

// Needs at least one word, which readCampaign sees to. The writers rely on what is checked here
// and index without tests of their own: a stage not marked "script" comes back with at least one
// props spot and one fight.
StageLine parseStage(const std::vector<std::string>& words, int line) {
    StageLine stage;
    stage.lineNumber = line;
    const std::string& name = words[0];
    stage.survival = name[0] == 's';
    stage.number = positiveNumber(stage.survival ? name.substr(1) : name, line, "stage");
    if (stage.number < 1 || stage.number > (stage.survival ? kSurvivalMaps : kClassicStages))
        throw TableError(line, "the game has stages 1 to 40 and survival maps s1 and s2, not " + name);
    // The name is built from the number and not copied, so 07 and 7 both become level7.xml and
    // readCampaign recognises them as the same stage.
    stage.file = (stage.survival ? "survival" : "level") + std::to_string(stage.number) + ".xml";
    if (words.size() >= 2 && words[1] == "script") {
        if (words.size() > 2) throw TableError(line, "a \"script\" stage takes nothing more: its file says it all");
        stage.script = true;
        return stage;
    }
    if (words.size() < 6) throw TableError(line, "a stage needs street, reward, gang, props and fights");
    stage.street = positiveNumber(words[1], line, "street");
    if (stage.street < 1 || stage.street > 8) throw TableError(line, "the streets are 1 to 8");
    stage.reward = positiveNumber(words[2], line, "reward");
    if (words[3] != "A" && words[3] != "B") throw TableError(line, "the gang is A or B");
    stage.gang = words[3][0];
    stage.spots = splitOn(words[4], ',');
    for (const std::string& spot : stage.spots) {
        if (spot.empty()) throw TableError(line, "an empty props spot");
        for (char prop : spot)
            if (std::string("cbvwn").find(prop) == std::string::npos)
                throw TableError(line, std::string("no prop is called '") + prop + "'");
    }
    for (std::size_t i = 5; i < words.size(); ++i) stage.fights.push_back(parseFight(words[i], line));

    for (std::size_t i = 0; i < stage.fights.size(); ++i) {
        const Fight& fight = stage.fights[i];
        if (fight.boss && i + 1 != stage.fights.size()) throw TableError(line, "the boss's fight comes last");
        for (const Wave& wave : fight.waves)
            if (!wave.crowds.empty() && i > 0 && !stage.survival)
                throw TableError(line, "random crowds land mirrored about the street's start: only the first fight has them close");
    }
    if (stage.survival) {
        // A boss's fight has no waves and fails the size test. With nothing ahead or behind, the
        // wave must hold crowds, as parseWave lets no empty one through.
        const bool crowdsOnly = stage.fights.size() == 1 && stage.fights[0].waves.size() == 1 &&
                                stage.fights[0].waves[0].ahead.empty() && stage.fights[0].waves[0].behind.empty() &&
                                !stage.fights[0].gangChange;
        if (!crowdsOnly) throw TableError(line, "a survival map has one wave of random crowds, which comes again and again");
    }
    return stage;
}

std::vector<StageLine> readCampaign(const std::filesystem::path& file) {
    std::vector<StageLine> stages;
    std::istringstream text(readTextFile(file));
    int line = 0;
    for (std::string row; std::getline(text, row);) {
        // Counted before blank and comment-only rows are dropped, so the numbers in messages match
        // the file.
        ++line;
        row = row.substr(0, row.find('#'));
        std::istringstream in(row);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (!words.empty()) stages.push_back(parseStage(words, line));
    }
    // Stage select offers every stage and survival map: each has its line, once.
    std::set<std::string> seen;
    for (const StageLine& stage : stages)
        if (!seen.insert(stage.file).second) throw TableError(stage.lineNumber, stage.file + " has a line already");
    // A missing stage has no line of its own, so the message carries the number of the table's
    // last line.
    for (int n = 1; n <= kClassicStages; ++n)
        if (!seen.count("level" + std::to_string(n) + ".xml")) throw TableError(line, "stage " + std::to_string(n) + " is missing");
    for (int n = 1; n <= kSurvivalMaps; ++n)
        if (!seen.count("survival" + std::to_string(n) + ".xml"))
            throw TableError(line, "survival map " + std::to_string(n) + " is missing");
    return stages;
}

// --- writing a stage ---

class XmlText {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    XmlText() { text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }
    void comment(const std::string& text) { line("<!-- " + text + " -->"); }
    void open(const std::string& name, const Attributes& attributes = {}) {
        // The tag is written before its name goes on the stack, and close() takes the name off
        // before writing, so both stand at the same indent with the content two spaces further in.
        line("<" + name + list(attributes) + ">");
        open_.push_back(name);
    }
    void leaf(const std::string& name, const Attributes& attributes) { line("<" + name + list(attributes) + "/>"); }
    void close() {
        // An element must still be open here; the writers below pair each open() with a close() in
        // the same function.
        const std::string name = open_.back();
        open_.pop_back();
        line("</" + name + ">");
    }
    const std::string& text() const { return text_; }

private:
    void line(const std::string& content) { text_ += std::string(2 * open_.size(), ' ') + content + "\n"; }
    static std::string list(const Attributes& attributes) {
        std::string text;
        // Values go in as they are, without escaping, so they must not hold a quote, an ampersand
        // or a '<'.
        for (const auto& [name, value] : attributes) text += " " + name + "=\"" + value + "\"";
        return text;
    }

    std::string text_;
    std::vector<std::string> open_;
};

std::string number(double value) {
    std::ostringstream text;
    // Stream output drops trailing zeros, where std::to_string would write 1500.000000. It keeps
    // six significant digits, so 1000000 would come out as 1e+06.
    text << value;
    return text.str();
}

std::string point(double x, double y) { return number(x) + "," + number(y); }

// Where things stand on one street.
struct Street {
    int tiles = 0;
    double length = 0;
    std::vector<double> fightStarts;
    double bossX = 0;  // 0: no boss
    double doorX = 0;  // the boss's door, on his block
    double lastSpot = 0;

    // Needs at least one fight unless the stage is a survival map. Two fights without a boss start
    // at 300 and 1500; 1500 + 1000 is 2500, which rounds up to 5 tiles, or 2560 points. With a
    // boss in the second, the 2280 wanted also take 5 tiles; he stands at 1980 and the last props
    // spot is at 1730.
    explicit Street(const StageLine& stage) {
        for (std::size_t i = 0; i < stage.fights.size(); ++i) fightStarts.push_back(kFirstFight + kFightSpacing * double(i));
        const bool boss = !stage.fights.empty() && stage.fights.back().boss;
        const double wanted = stage.survival ? kSurvivalTiles * kTile
                                             : fightStarts.back() + (boss ? kStreetAfterBoss : kStreetAfterLastFight);
        tiles = static_cast<int>(std::ceil(wanted / kTile));
        length = tiles * kTile;
        if (boss) bossX = fightStarts.back() + kBossAhead;
        doorX = boss ? bossX : length - kDoorFromStreetEnd;
        lastSpot = boss ? bossX - kLastSpotBeforeBoss : length - kLastSpotFromEnd;
    }

    // Copies of a tile that cover the street for a layer moving at this share of its speed.
    int tilesFor(double multiplier, double tileWidth, double extra = 0) const {
        // While the camera crosses the street the layer shifts by (length - 480) times its share,
        // and one window more has to be covered. For 2560 points at 0.2 that is 416 + 480 = 896,
        // two tiles of 512, and one more is added as a margin.
        return static_cast<int>(std::ceil(((length - kWindowWidth) * multiplier + kWindowWidth + extra) / tileWidth)) + 1;
    }

    // Where each spot of props stands: spread evenly, then moved on past the points where a
    // fight's first wave drops in, so that nobody lands on a crate out of the hero's reach.
    std::vector<double> spotsFor(const std::vector<std::string>& props) const {
        // The stretches where a first wave lands, in rising order. A fight at 300 gives 0 to 160
        // and 680 to 880, one at 1500 gives 1200 to 1360 and 1880 to 2080.
        std::vector<std::pair<double, double>> drops;
        for (std::size_t i = 0; i < fightStarts.size(); ++i) {
            // The boss's fight drops no gang, so it closes no stretch to the props.
            if (bossX > 0 && i + 1 == fightStarts.size()) break;
            drops.emplace_back(fightStarts[i] + kDropBehind - 40, fightStarts[i] + kDropBehind + 120);
            drops.emplace_back(fightStarts[i] + kDropAhead - 40, fightStarts[i] + kFlameThrowerDrop + 120);
        }
        std::vector<double> x;
        for (std::size_t i = 0; i < props.size(); ++i) {
            // A single spot would divide zero by zero; it takes the first place, 600.
            const double share = props.size() == 1 ? 0 : double(i) / double(props.size() - 1);
            // Rounded to tens. The stretches are tried from left to right, so a spot pushed out of
            // one is still tested against the next. At 600 a single crate ends at 660 and stays;
            // two end at 720, reach into 680 to 880 and move to 880.
            double at = std::round((kFirstSpot + (lastSpot - kFirstSpot) * share) / 10) * 10;
            for (const auto& [from, to] : drops)
                if (at < to && at + spotWidth(props[i]) > from) at = to;
            x.push_back(at);
        }
        return x;
    }

    static double spotWidth(const std::string& spot) {
        double width = 0;
        // These widths must match the steps in writeProps. A neon sign takes no room on the
        // ground: "cnv" is 60 + 0 + 90 = 150 wide.
        for (char prop : spot) width += prop == 'c' || prop == 'b' ? kCrateStep : prop == 'n' ? 0 : kMachineStep;
        return width;
    }
};

std::string frame(int street, const std::string& name) { return "bg" + std::to_string(street) + "_" + name + ".png"; }

XmlText::Attributes spriteItem(const std::string& frameName, const std::string& position) {
    return {{"type", "sprite"}, {"frameName", frameName}, {"anchorPoint", "0,0"}, {"position", position}};
}

// Writes the layers from the back to the front. A group's `multiplier` is its share of the
// street's speed, and for the repeated layers the same share goes to tilesFor, so the two numbers
// must be changed together or the layer may run out before the street does.
void writeBackground(XmlText& xml, const StageLine& stage, const Street& street) {
    const int n = stage.street;
    xml.open("background", {{"batchFile", "images/background" + std::to_string(n)}});
    xml.comment("sky and skyline, far away");
    xml.open("group", {{"zOrder", "-14"}, {"multiplier", "0.2"}});
    auto far = spriteItem(frame(n, "far"), "0,0");
    far.emplace_back("repeat", std::to_string(street.tilesFor(0.2, kTile)));
    xml.leaf("item", far);
    xml.close();

    xml.comment("buildings on the far side of the street, and the neon signs on them");
    xml.open("group", {{"zOrder", "-12"}, {"multiplier", "0.6"}});
    const int middles = street.tilesFor(0.6, kTile);
    for (int i = 0; i < middles; ++i) {
        // Three building pictures take turns and the stage number picks the first: stage 7 begins
        // with middle1, then middle2 and middle0. Items after the first have no position of their
        // own and join on to the one before.
        const std::string name = frame(n, "middle" + std::to_string((i + stage.number) % 3));
        if (i == 0) xml.leaf("item", spriteItem(name, "0,90"));
        else xml.leaf("item", {{"type", "sprite"}, {"frameName", name}, {"anchorPoint", "0,0"}, {"positionType", "nextTo"}});
    }
    const std::vector<double> spots = street.spotsFor(stage.spots);
    // A spot gets one sign, however many n it has. For a spot at 1440 the sign goes to 0.6 * 1200
    // + 240 = 960; with the camera at 1200 this layer has moved 720, and spot and sign both stand
    // at 240, the middle of the window.
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (stage.spots[i].find('n') != std::string::npos) {
            // Over its spot when the spot is in the middle of the screen.
            const double x = std::round(0.6 * (spots[i] - kWindowWidth / 2.0) + kWindowWidth / 2.0);
            xml.leaf("item", {{"type", "object"}, {"className", "NeonSign"}, {"anchorPoint", "0,0"}, {"position", point(x, 215)}});
        }
    xml.close();

    // Street 6 has the door with or without a boss's fight: doorX is where he stands or, without
    // him, 300 points before the end.
    if (n == 6) {
        xml.comment("the boss's door, on the street's own plane behind the kerb");
        xml.open("group", {{"zOrder", "-11"}, {"multiplier", "1"}});
        xml.leaf("item", {{"type", "object"}, {"className", "Door"}, {"anchorPoint", "0,0"}, {"position", point(street.doorX, 92)}});
        xml.close();
    }

    xml.comment("the street: its extent is the stage");
    xml.open("group", {{"zOrder", "-10"}, {"multiplier", "1"}});
    auto road = spriteItem(frame(n, "street"), "0,0");
    road.emplace_back("repeat", std::to_string(street.tiles));
    xml.leaf("item", road);
    xml.close();

    xml.comment("railings along the kerb, behind the fighters");
    xml.open("group", {{"zOrder", "-9"}, {"multiplier", "1"}});
    // A run starts every 1500 points as long as more than 600 remain: on 2560 points that gives 60
    // and 1560. Runs take 3 and 4 pieces in turn, and the stage number decides which comes first.
    for (int run = 0; 60 + 1500 * run < street.length - 600; ++run) {
        auto fence = spriteItem(frame(n, "fence"), point(60 + 1500 * run, 84));
        fence.emplace_back("repeat", std::to_string(3 + (run + stage.number) % 2));
        xml.leaf("item", fence);
    }
    xml.close();

    xml.comment("lamp posts close to the eye, running ahead of the street");
    xml.open("group", {{"zOrder", "9"}, {"multiplier", "1.3"}});
    // The row starts 200 points left of the street, and the same 200 goes to tilesFor as extra
    // length so that it still reaches the end. With a step of 700, a street of 2560 points gets 5
    // + 1 = 6 lamps.
    auto lamps = spriteItem(frame(n, "lamp"), "-200,-40");
    lamps.emplace_back("padding", "640,0");
    lamps.emplace_back("repeat", std::to_string(street.tilesFor(1.3, 700, 200)));
    xml.leaf("item", lamps);
    xml.close();
    xml.close();
}

void writeProps(XmlText& xml, const StageLine& stage, const Street& street) {
    // The same call as in writeBackground, so a spot's sign and its props agree on the place.
    const std::vector<double> spots = street.spotsFor(stage.spots);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        double x = spots[i];
        // Props stand side by side from the spot's x: "cbv" at 600 puts them at 600, 660 and 720.
        // An n matches neither branch and leaves x alone.
        for (char prop : stage.spots[i]) {
            const std::string at = point(x, kFloor);
            if (prop == 'c' || prop == 'b') {
                const std::string image = prop == 'c' ? "crate" : "barrel";
                xml.leaf("action", {{"type", "create"}, {"className", "LiftableObject"}, {"normalImage", image + ".png"},
                                    {"liftedImage", image + "_lifted.png"}, {"landable", "YES"}, {"physics", "YES"},
                                    {"position", "absolute"}, {"coord", at}});
                x += kCrateStep;
            } else if (prop == 'v' || prop == 'w') {
                xml.leaf("action", {{"type", "create"}, {"className", prop == 'v' ? "VendingMachine" : "VendingMachine2"},
                                    {"position", "absolute"}, {"coord", at}, {"landable", "YES"}});
                x += kMachineStep;
            }
        }
    }
}

void behavior(XmlText& xml, const char* selector) { xml.leaf("action", {{"type", "behavior"}, {"selector", selector}}); }

// The fights pass a max of 0 to leave the view open to the street's end, and 0 for both to let the
// camera go.
void cameraLimit(XmlText& xml, double min, double max) {
    xml.leaf("action", {{"type", "backgroundLimit"}, {"min", number(min)}, {"max", number(max)}});
}

void condition(XmlText& xml, const char* type, const std::string& value) {
    xml.leaf("condition", {{"type", type}, {"value", value}});
}

void dropWave(XmlText& xml, const Wave& wave) {
    for (int repeat : wave.crowds) xml.leaf("action", {{"type", "createRandom"}, {"repeat", std::to_string(repeat)}});
    const auto drop = [&xml](const std::vector<std::pair<char, int>>& groups, int firstX, int step) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // Groups land 10 points apart, except flame throwers, who share 460. They still use up
            // a place in the count: "WFP" lands at 420, 460 and 440.
            const int x = groups[g].first == 'F' ? kFlameThrowerDrop : firstX + step * int(g);
            xml.leaf("action", {{"type", "createEach"}, {"className", gangClasses().at(groups[g].first)},
                                {"position", "relative"}, {"coord", point(x, kDropHeight)},
                                {"repeat", std::to_string(groups[g].second)}});
        }
    };
    drop(wave.ahead, kDropAhead, 10);
    drop(wave.behind, kDropBehind, -10);
}

// Wave after wave, each when the street is clear; then the camera lets go.
void writeWaves(XmlText& xml, const std::vector<Wave>& waves, std::size_t next, bool lastFight) {
    // Calls itself to nest a wave's event in the one before. For "W/P" the caller drops W itself
    // and passes `next` as 1: this event drops P, and the one inside it, with no waves left, frees
    // the camera and ends the nesting. The boss's empty list goes straight to that last step.
    xml.open("events");
    xml.open("event");
    xml.open("conditions");
    condition(xml, "enemyCount", "0");
    xml.close();
    xml.open("actions");
    if (next < waves.size()) {
        dropWave(xml, waves[next]);
    } else {
        cameraLimit(xml, 0, 0);
        if (!lastFight) behavior(xml, "gogogo");
    }
    xml.close();
    if (next < waves.size()) writeWaves(xml, waves, next + 1, lastFight);
    xml.close();
    xml.close();
}

void writeGangChange(XmlText& xml, char gang, double heroAt) {
    xml.comment(gang == 'B' ? "night falls: the gang comes in its night outfits" : "the gang changes back into its day outfits");
    xml.open("event");
    xml.open("conditions");
    condition(xml, "heroPosition", number(heroAt));
    xml.close();
    xml.open("actions");
    behavior(xml, "hideGoSign");
    xml.leaf("action", {{"type", "changeEnemyType"}, {"sheet", sheetOf(gang)}});
    xml.close();
    xml.close();
}

// The boss's sheet holds him alone: the street must be clear before it is loaded, and the
// sheet change comes first, as the actions before it would run twice.
void writeBossFight(XmlText& xml, const Fight& fight, double start, const Street& street) {
    xml.comment("the boss steps out of his door");
    xml.open("event");
    xml.open("conditions");
    condition(xml, "heroPosition", number(start));
    condition(xml, "enemyCount", "0");
    xml.close();
    xml.open("actions");
    xml.leaf("action", {{"type", "changeEnemyType"}, {"sheet", "images/enemiesTypeC"}});
    behavior(xml, "hideGoSign");
    // For a fight at 1500 the view is held from 1150, and the 0 leaves it open to the street's
    // end, past the boss at 1980.
    cameraLimit(xml, start - kBossCameraBehind, 0);
    xml.leaf("action", {{"type", "createEach"}, {"className", bossClasses().at(fight.boss)}, {"position", "absolute"},
                        {"coord", point(street.bossX, kFloor)}, {"repeat", "1"}});
    behavior(xml, "bossIntro");
    xml.close();
    // With an empty list one event remains: once nobody is left the camera is let go, and as this
    // is the last fight no "gogogo" follows.
    writeWaves(xml, {}, 0, true);
    xml.close();
}

void writeFights(XmlText& xml, const StageLine& stage, const Street& street) {
    for (std::size_t i = 0; i < stage.fights.size(); ++i) {
        const Fight& fight = stage.fights[i];
        const double start = street.fightStarts[i];
        const bool last = i + 1 == stage.fights.size();
        // The change is an event of its own, written next to the fight's and not inside it, with
        // the hero's position as its one condition.
        if (fight.gangChange) writeGangChange(xml, fight.gangChange, start - kGangChangeBefore);
        if (fight.boss) {
            writeBossFight(xml, fight, start, street);
            continue;
        }
        xml.open("event");
        xml.open("conditions");
        condition(xml, "heroPosition", number(start));
        xml.close();
        xml.open("actions");
        behavior(xml, "hideGoSign");
        // The limit is set once for the whole fight, so a crowd in any of its waves, even a later
        // one, widens it.
        const bool crowds = std::any_of(fight.waves.begin(), fight.waves.end(), [](const Wave& w) { return !w.crowds.empty(); });
        // A middle fight at 1500 holds the camera from 1100 to 2350. The first, at 300, would
        // begin at -100, so it takes 0 instead and reaches to 1150, or to 1300 with a crowd.
        cameraLimit(xml, i == 0 ? 0 : start - kCameraBehind, last ? 0 : start + (crowds ? kCrowdCameraAhead : kCameraAhead));
        dropWave(xml, fight.waves[0]);
        xml.close();
        // Wave 0 was dropped by the event above, so the nesting starts at 1.
        writeWaves(xml, fight.waves, 1, last);
        xml.close();
    }
}

// A wave whenever the street is nearly clear, at most one every four seconds, for ever. The go
// sign of the start ends with the first, as it ends where a fight starts on a classic stage.
void writeSurvivalWaves(XmlText& xml, const Wave& wave) {
    xml.comment("a wave whenever the street is nearly clear, at most one every four seconds");
    // The -1 lets this one event stand for all the waves, so nothing is nested here as writeWaves
    // does for a fight.
    xml.open("event", {{"duration", "-1"}});
    xml.open("conditions");
    condition(xml, "time", "2");
    condition(xml, "enemyCount", "1");
    condition(xml, "lastCreation", "4");
    xml.close();
    xml.open("actions");
    behavior(xml, "hideGoSign");
    dropWave(xml, wave);
    xml.close();
    xml.close();
}

std::string stageScript(const StageLine& stage) {
    // Worked out once and shared by the background, the props and the fights, so that they agree
    // on where things stand.
    const Street street(stage);
    XmlText xml;
    const std::string title = stage.survival ? "Survival " + std::to_string(stage.number)
                                             : "Stage " + std::to_string(stage.number);
    xml.comment(title + " on background" + std::to_string(stage.street) +
                ", written from campaign.txt: change its line there, not this file.");
    xml.open("stage");
    writeBackground(xml, stage, street);
    xml.leaf("reward", {{"value", std::to_string(stage.reward)}});
    xml.leaf("enemiesType", {{"value", sheetOf(stage.gang)}});
    xml.open("events");
    xml.comment("the street's furniture, there from the start");
    xml.open("event");
    xml.open("actions");
    writeProps(xml, stage, street);
    // A survival map has no fight events to set the camera or call the hero on, so its opening
    // event does both.
    if (stage.survival) {
        cameraLimit(xml, 0, 0);
        behavior(xml, "gogogo");
    }
    xml.close();
    xml.close();
    // parseStage lets a survival map through with exactly one fight of one wave, which is what the
    // indexing relies on.
    if (stage.survival) writeSurvivalWaves(xml, stage.fights[0].waves[0]);
    else writeFights(xml, stage, street);
    xml.close();
    xml.close();
    return xml.text();
}

void writeCampaign(const Context& context) {
    const std::filesystem::path scripts = context.descriptions / "stages";
    std::set<std::string> handWritten;
    // Each .xml in the folder must be claimed by a "script" line. The loop below strikes out the
    // names it meets, and one left over at the end is an error.
    for (const auto& entry : std::filesystem::directory_iterator(scripts))
        if (entry.path().extension() == ".xml") handWritten.insert(entry.path().filename().string());

    // The whole table is read and checked before the first stage is written. A mismatch with the
    // folder comes up stage by stage, when earlier ones have already gone to the output.
    for (const StageLine& stage : readCampaign(context.descriptions / "campaign.txt")) {
        const bool found = handWritten.erase(stage.file) > 0;
        if (stage.script && !found) throw TableError(stage.lineNumber, "stages/" + stage.file + " is missing");
        if (!stage.script && found)
            throw TableError(stage.lineNumber, "stages/" + stage.file + " is written by hand: mark the line \"script\"");
        if (stage.script) context.out.copyFile(stage.file, scripts / stage.file);
        else context.out.writeText(stage.file, stageScript(stage));
    }
    if (!handWritten.empty()) throw std::runtime_error("stages/" + *handWritten.begin() + " has no line in campaign.txt");
}

}  // namespace

// Hands writeCampaign to the job list; nothing is read or written until the job is run.
void addCampaign(JobList& jobs) { jobs.push_back({"stage scripts", 0.1, writeCampaign}); }

}  // namespace assetgen::content
