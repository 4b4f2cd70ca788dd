// balance_run: the campaign as --autoplay plays it (a new game through the menus, the coins
// spent on the upgrade screens after every win, up to three tries a stage), with the figures
// the game's data is tuned by: for every stage the hits the hero took and the hit points they
// cost over all its tries, what was left, the hero's level and stats after the shopping, and on
// a boss stage when and how the boss fight went. One line per stage:
//
//   balance_run [--difficulty easy|medium|hard] [--seed N] [--to LAST] [--resources DIR]
//
// Exit code 0 when every stage up to LAST was cleared.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/MrK.h"
#include "combat/Stickman.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/HostBridge.h"
#include "base/MemoryHost.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/MenuPlayer.h"
#include "script/LevelManager.h"
#include "stage/GameScene.h"

namespace {

struct Options {
    Difficulty difficulty = Difficulty::Medium;
    std::uint32_t seed = 1;
    int last = 40;
    std::string resources = STICKBRAWL_RESOURCES_DIR;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "balance_run: %s\nusage: balance_run [--difficulty easy|medium|hard] [--seed N] [--to LAST] "
                 "[--resources DIR]\n",
                 problem.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage("no value after " + arg);
            return argv[++i];
        };
        if (arg == "--difficulty") {
            const std::string name = value();
            if (const std::optional<Difficulty> named = difficultyNamed(name)) o.difficulty = *named;
            else usage("the difficulty is easy, medium or hard, not \"" + name + "\"");
        } else if (arg == "--seed") {
            o.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (arg == "--to") {
            o.last = std::atoi(value().c_str());
            if (o.last < 1) usage("--to wants the last stage to play, from 1");
        } else if (arg == "--resources") {
            o.resources = value();
        } else {
            usage("unknown argument " + arg);
        }
    }
    return o;
}

int percent(int part, int whole) { return whole > 0 ? part * 100 / whole : 0; }

// One try of a stage as the frames showed it: every frame the hero's hit points went down
// counts as a hit taken.
struct TryFigures {
    int stage = 0, attempt = 0;
    int hits = 0, lost = 0, lastHp = -1;
    int heroAtBoss = -1, bossLeft = -1;  // percent; -1 without a boss
    float bossAt = 0;                    // the stage clock when the boss came on

    void look(GameScene& scene) {
        const Stickman* hero = scene.getHero();
        if (!hero) return;
        const int hp = hero->getHP();
        if (lastHp >= 0 && hp < lastHp) {
            ++hits;
            lost += lastHp - hp;
        }
        lastHp = hp;
        if (const MrK* boss = scene.getBoss()) {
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

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    ink::FileUtils::shared().setResourceRoot(options.resources);
    MemoryHost host;
    HostBridge::install(&host);
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    ink::seedRandom(options.seed);
    const DataManager& data = *DataManager::sharedManager();

    std::printf("# %s, seed %u, stages 1-%d through the menus\n", nameOf(options.difficulty), options.seed,
                options.last);
    std::printf("# stage tries result    clock  hits   lost   hp-left/max  coins  stars | after the shop: hero, "
                "coins left, bought\n");
    std::vector<TryFigures> tries;
    MenuPlayer player(options.seed, options.difficulty);
    player.setFightHook([&tries](GameScene& scene, int attempt) {
        if (tries.empty() || tries.back().stage != scene.getLevel() || tries.back().attempt != attempt)
            tries.push_back({.stage = scene.getLevel(), .attempt = attempt});
        tries.back().look(scene);
    });
    int cleared = 0, lostTries = 0;
    long spent = 0;
    float clock = 0;
    player.playCampaign(options.last, [&](const StagePlay& play) {
        const StageResult& result = play.result;
        for (const StageResult& earlier : play.lost) std::fputs(earlier.stall.c_str(), stderr);
        std::fputs(result.stall.c_str(), stderr);
        std::vector<TryFigures> mine;
        for (const TryFigures& figures : tries)
            if (figures.stage == result.stage) mine.push_back(figures);
        tries.clear();
        int hits = 0, lost = 0;
        for (const TryFigures& figures : mine) hits += figures.hits, lost += figures.lost;
        for (const StageResult& earlier : play.lost) clock += earlier.seconds;
        clock += result.seconds;
        for (const Purchase& purchase : play.bought) spent += purchase.price;
        lostTries += static_cast<int>(play.lost.size());
        cleared += result.outcome == StageResult::Outcome::Cleared;
        const int maxHp = data.activeData ? data.activeData->maxHP : 0;
        std::printf("%6d %5d %-8s %6.1f %5d %6d %6d/%-5d %6d %6d | %s, %d left, %s%s\n", result.stage, play.tries(),
                    outcomeOf(result), result.seconds, hits, lost, result.hp, maxHp, result.coins,
                    data.getTotalStarScores(), heroOf(data).c_str(), play.coinsLeft, describe(play.bought).c_str(),
                    triesOf(play, mine).c_str());
        std::fflush(stdout);
    });
    std::printf("# %d of %d stages cleared, %d tries lost, %.0f s of stage clock, %ld coins spent%s%s\n", cleared,
                options.last, lostTries, clock, spent, player.problem().empty() ? "" : "; ", player.problem().c_str());

    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    return cleared == options.last && player.problem().empty() ? 0 : 1;
}
