/*
 * Plays one seed through the menus with MenuPlayer and boils each stage down to a StageFigures.
 * While a fight runs, a hook watches the hero and the boss frame by frame and fills one TryFigures
 * per try; when a stage is over, a callback joins these with the player's results and the state of
 * the save slot, then empties the list for the next stage. The random generator is seeded before
 * the player is built. Survival runs take the shorter way and just copy the player's result.
 */
#include "CampaignRun.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "ai/MrK.h"
#include "combos/ComboDefinition.h"
#include "combos/ComboManager.h"
#include "combat/Stickman.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "platform/launch/MenuPlayer.h"
#include "screens/SkillUpgrade.h"
#include "screens/StatUpgrade.h"
#include "script/LevelManager.h"
#include "stage/GameScene.h"

namespace {

// Rounds down, so 45 of 200 is 22, and gives 0 when there is no whole to divide by.
int percent(int part, int whole) { return whole > 0 ? part * 100 / whole : 0; }

// One try of a stage as the frames showed it: every frame the hero's hit points went down
// counts as a hit taken.
struct TryFigures {
    int stage = 0, attempt = 0;
    // A lastHp of -1 means no frame with a hero has been seen yet.
    int hits = 0, lost = 0, lastHp = -1, maxHp = 0;
    int heroAtBoss = -1, bossLeft = -1;  // percent; -1 without a boss
    float bossAt = 0;                    // the stage clock when the boss came on

    // Works on the difference to the previous frame, so healing raises lastHp without lowering
    // `lost`: hit points going 100, 70, 90, 60 make 2 hits and 60 lost. Several blows within one
    // frame count as one hit.
    void look(GameScene& scene) {
        const Stickman* hero = scene.getHero();
        if (!hero) return;
        const int hp = hero->getHP();
        // Taken on the first frame alone, so a level gained during the fight doesn't shift the
        // base of the percentage.
        if (lastHp < 0) maxHp = hero->getMaxHp();
        if (lastHp >= 0 && hp < lastHp) {
            ++hits;
            lost += lastHp - hp;
        }
        lastHp = hp;
        if (const MrK* boss = scene.getBoss()) {
            // The hero's share and the clock are frozen when the boss is first seen, while
            // bossLeft below follows the fight to its last frame.
            if (heroAtBoss < 0) {
                heroAtBoss = percent(hp, hero->getMaxHp());
                bossAt = scene.getLevelManager()->getElapsedTime();
            }
            bossLeft = percent(std::max(0, boss->getHP()), boss->getMaxHp());
        }
    }
};

const char* outcomeOf(const StageResult& result) {
    switch (result.outcome) {
        case StageResult::Outcome::Cleared: return "cleared";
        case StageResult::Outcome::Died: return "died";
        case StageResult::Outcome::GaveUp: return "gave-up";
        case StageResult::Outcome::NotLoaded: return "no-stage";
    }
    return "?";
}

std::string heroOf(const DataManager& data) {
    const CharacterData& slot = *data.activeData;
    char text[160];
    std::snprintf(text, sizeof text, "lvl %d, hp %d pow %d def %d crit %d",
                  data.getCharacterLevelByExperience(static_cast<int>(slot.experience)), slot.maxHP, slot.power,
                  slot.defense, slot.critical);
    return text;
}

// The tries lost before the last, then on a boss stage how each try's boss fight went.
std::string triesOf(const StagePlay& play, const std::vector<TryFigures>& tries) {
    std::string text;
    for (const StageResult& lost : play.lost) {
        char part[64];
        std::snprintf(part, sizeof part, " (try lost: %s after %.0f s)", outcomeOf(lost), lost.seconds);
        text += part;
    }
    for (const TryFigures& figures : tries) {
        if (figures.heroAtBoss < 0) continue;
        char part[96];
        std::snprintf(part, sizeof part, " [try %d: boss after %.0f s at %d%% hp, left at %d%%]", figures.attempt,
                      figures.bossAt, figures.heroAtBoss, figures.bossLeft);
        text += part;
    }
    return text;
}

// One stat below its maximum level decides the answer, so the loop stops there.
bool statsAtTop(const DataManager& data) {
    for (const char* stat : {"hp", "power", "defense", "critical", "special", "rage"})
        if (data.activeData->getValueForKey(makeKeyLevel(stat)) < data.getMaxLevelForKey(stat)) return false;
    return true;
}

// Every skill the skill upgrade sells at its top level.
bool skillsAtTop(const ComboDefinition& node) {
    // A command the upgrade screen doesn't list counts as done together with everything beneath
    // it. The root has no parent and is exempt, or the walk could end before it began.
    if (node.getParent() && !SkillUpgrade::isListedCommand(node.getCommand())) return true;
    // Levels are read at the leaves: a leaf is at its top when its level reaches its number of
    // actions. For a node with children, the children decide.
    if (node.getChildren().empty()) return static_cast<std::size_t>(node.getCurrentLevel()) >= node.getActions().size();
    for (const auto& child : node.getChildren())
        if (!skillsAtTop(*child)) return false;
    return true;
}

bool skillsAtTop(const DataManager& data) {
    const ComboManager* combos = data.activeData->comboManager.get();
    return combos && combos->getRoot() && skillsAtTop(*combos->getRoot());
}

}  // namespace

// fromRecord reads the same fields by position, so a change of order or number must be made in
// both. Flags are written as 0 or 1, and seconds keep one decimal.
std::string StageFigures::record() const {
    char line[200];
    std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d %d %d %d %d %d %.1f", stage, tries, cleared, deaths, gaveUp,
                  hits, firstTryLost, level, earned, coinsLeft, statsOwned, skillsOwned, bossLeft, seconds);
    return line;
}

// A short or malformed line returns false, but `f` may be partly filled by then, so callers should
// use it only on true.
bool StageFigures::fromRecord(const std::string& line, StageFigures& f) {
    std::istringstream in(line);
    int cleared = 0, stats = 0, skills = 0;
    in >> f.stage >> f.tries >> cleared >> f.deaths >> f.gaveUp >> f.hits >> f.firstTryLost >> f.level >> f.earned >>
        f.coinsLeft >> stats >> skills >> f.bossLeft >> f.seconds;
    f.cleared = cleared, f.statsOwned = stats, f.skillsOwned = skills;
    return !in.fail();
}

std::vector<StageFigures> playCampaign(const RunOptions& options,
                                       const std::function<void(const StageFigures&, const std::string&)>& onStage) {
    ink::seedRandom(options.seed);
    const DataManager& data = *DataManager::sharedManager();
    std::vector<TryFigures> tries;
    MenuPlayer player(options.seed, options.difficulty);
    player.setHero(options.hero);
    player.setFightHook([&tries](GameScene& scene, int attempt) {
        // The hook runs for each frame, so a new entry is opened just when the stage or the
        // attempt differs from the last one.
        if (tries.empty() || tries.back().stage != scene.getLevel() || tries.back().attempt != attempt)
            tries.push_back({.stage = scene.getLevel(), .attempt = attempt});
        tries.back().look(scene);
    });
    std::vector<StageFigures> stages;
    // Holds the purse after the previous shopping. With 200 coins left then and 650 at the end of
    // this stage, the stage earned 450.
    int coinsBefore = 0;
    player.playCampaign(options.last, [&](const StagePlay& play) {
        const StageResult& result = play.result;
        for (const StageResult& earlier : play.lost) std::fputs(earlier.stall.c_str(), stderr);
        std::fputs(result.stall.c_str(), stderr);
        std::vector<TryFigures> mine;
        for (const TryFigures& figures : tries)
            if (figures.stage == result.stage) mine.push_back(figures);
        tries.clear();

        StageFigures f;
        f.stage = result.stage;
        f.tries = play.tries();
        f.cleared = result.outcome == StageResult::Outcome::Cleared;
        int lost = 0;
        // Hits and `lost` cover all tries of the stage; the first try's own loss is read
        // separately below.
        for (const TryFigures& figures : mine) f.hits += figures.hits, lost += figures.lost;
        for (const StageResult& earlier : play.lost) {
            f.seconds += earlier.seconds;
            f.deaths += earlier.outcome == StageResult::Outcome::Died;
            f.gaveUp += earlier.outcome == StageResult::Outcome::GaveUp;
        }
        f.seconds += result.seconds;
        f.deaths += result.outcome == StageResult::Outcome::Died;
        f.gaveUp += result.outcome == StageResult::Outcome::GaveUp;
        // What the blows of the first try took, so that food eaten and levels gained on the way
        // (which fill the gauge again) hide nothing; a try lost took it all.
        const int firstMax = mine.empty() ? 0 : mine.front().maxHp;
        const int firstLost = mine.empty() ? 0 : mine.front().lost;
        // The loss can exceed the maximum after healing, hence the cap at 100. Losing 130 of 200
        // on a first-try clear gives 65, while a clear on the second try still gives 100.
        f.firstTryLost = !play.lost.empty() || !f.cleared ? 100 : std::min(100, percent(firstLost, firstMax));
        f.level = data.getCharacterLevelByExperience(static_cast<int>(data.activeData->experience));
        f.earned = result.coins - coinsBefore;
        // Without a visit to the shop, play.coinsLeft is not used and the stage's own coin count
        // carries over.
        f.coinsLeft = play.shopped ? play.coinsLeft : result.coins;
        coinsBefore = f.coinsLeft;
        f.statsOwned = statsAtTop(data);
        f.skillsOwned = skillsAtTop(data);
        // Takes the boss of the last try, the one that decided the stage; without a boss the
        // default of -1 stays.
        if (!mine.empty() && mine.back().heroAtBoss >= 0) f.bossLeft = mine.back().bossLeft;
        stages.push_back(f);

        char line[400];
        std::snprintf(line, sizeof line, "%6d %5d %-8s %6.1f %5d %6d %5d%% %6d/%-5d %6d %6d | %s, %d left, %s%s",
                      result.stage, play.tries(), outcomeOf(result), result.seconds, f.hits, lost, f.firstTryLost,
                      result.hp, firstMax, result.coins, data.getTotalStarScores(), heroOf(data).c_str(),
                      play.coinsLeft, describe(play.bought).c_str(), triesOf(play, mine).c_str());
        if (onStage) onStage(f, line);
    });
    // A problem is reported but doesn't discard anything: the stages finished before it are still
    // returned.
    if (!player.problem().empty()) std::fprintf(stderr, "balance_run: %s\n", player.problem().c_str());
    return stages;
}

SurvivalFigures playSurvival(const RunOptions& options, int map) {
    ink::seedRandom(options.seed);
    MenuPlayer player(options.seed, options.difficulty);
    player.setHero(options.hero);
    const SurvivalResult result = player.playSurvival(map);
    return {.seconds = result.seconds, .kills = result.kills, .waves = result.waves, .fell = result.fell};
}
