// balance_run: the campaign as a player who shops between stages plays it, for tuning the
// game's data (stat tables, prices, experience, combo trees, rewards). The autoplayer's bot
// fights the real stages on a fresh slot kept in memory; after every win the coins are spent
// as Shopping.h says; a loss is tried again, up to --tries times. One line per stage:
//
//   balance_run [--difficulty easy|medium|hard] [--seed N] [--stages A-B] [--tries N] [--no-shop]
//               [--resources DIR]
//
// Exit code 0 when every stage of the range was cleared.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Shopping.h"
#include "ai/MrK.h"
#include "combat/Stickman.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/host/HostBridge.h"
#include "platform/host/MemoryHost.h"
#include "platform/launch/Autoplayer.h"
#include "script/LevelManager.h"
#include "stage/GameScene.h"

namespace {

struct Options {
    float difficulty = 1.0f;
    const char* difficultyName = "medium";
    std::uint32_t seed = 1;
    int first = 1, last = 40;
    int tries = 3;
    bool shop = true;
    std::string resources = STICKBRAWL_RESOURCES_DIR;
};

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "balance_run: %s\nusage: balance_run [--difficulty easy|medium|hard] [--seed N] [--stages A-B] "
                 "[--tries N] [--no-shop] [--resources DIR]\n",
                 problem);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("no value after " + arg).c_str());
            return argv[++i];
        };
        if (arg == "--difficulty") {
            const std::string name = value();
            if (name == "easy") o.difficulty = 0.5f, o.difficultyName = "easy";
            else if (name == "medium") o.difficulty = 1.0f, o.difficultyName = "medium";
            else if (name == "hard") o.difficulty = 2.0f, o.difficultyName = "hard";
            else usage("the difficulty is easy, medium or hard");
        } else if (arg == "--seed") {
            o.seed = static_cast<std::uint32_t>(std::stoul(value()));
        } else if (arg == "--stages") {
            if (std::sscanf(value().c_str(), "%d-%d", &o.first, &o.last) != 2 || o.first < 1 || o.last < o.first)
                usage("--stages wants FIRST-LAST, as in 1-40");
        } else if (arg == "--tries") {
            o.tries = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--resources") {
            o.resources = value();
        } else if (arg == "--no-shop") {
            o.shop = false;
        } else {
            usage(("unknown argument " + arg).c_str());
        }
    }
    return o;
}

GameScene* runningStage() {
    const ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (ink::Node* child : scene->getChildren())
        if (auto* stage = dynamic_cast<GameScene*>(child)) return stage;
    return nullptr;
}

// Every frame, what the hero lost: each frame its hit points went down counts as a hit taken.
class HitCounter {
public:
    HitCounter() {
        ink::Director::shared().getScheduler().scheduleUpdate(this, -1000, false, [this](float) { look(); });
    }
    ~HitCounter() { ink::Director::shared().getScheduler().unscheduleUpdate(this); }

    void reset() { figures_ = {}; }
    int hits() const { return figures_.hits; }
    int damage() const { return figures_.damage; }
    int maxHp() const { return figures_.maxHp; }
    int level() const { return figures_.level; }
    // Boss stages: the hero's share of hit points when the boss came on, the boss's at the end
    // (percent); -1 without a boss.
    int heroAtBoss() const { return figures_.heroAtBoss; }
    int bossLeft() const { return figures_.bossLeft; }
    float bossAt() const { return figures_.bossAt; }

private:
    struct Figures {
        int hits = 0, damage = 0, maxHp = 0, level = 0, lastHp = -1;
        int heroAtBoss = -1, bossLeft = -1;
        float bossAt = 0;  // the stage clock when the boss came on
    };
    void look() {
        GameScene* stage = runningStage();
        const Stickman* hero = stage ? stage->getHero() : nullptr;
        if (!hero) return;
        const int hp = hero->getHP();
        if (figures_.lastHp >= 0 && hp < figures_.lastHp) {
            ++figures_.hits;
            figures_.damage += figures_.lastHp - hp;
        }
        figures_.lastHp = hp;
        figures_.maxHp = hero->getMaxHp();
        figures_.level = hero->getLevel();
        if (const MrK* boss = stage->getBoss()) {
            if (figures_.heroAtBoss < 0) {
                figures_.heroAtBoss = percent(hp, hero->getMaxHp());
                figures_.bossAt = stage->getLevelManager()->getElapsedTime();
            }
            figures_.bossLeft = percent(std::max(0, boss->getHP()), boss->getMaxHp());
        }
    }

    static int percent(int part, int whole) { return whole > 0 ? part * 100 / whole : 0; }

    Figures figures_;
};

const char* outcomeOf(const StageResult& result) {
    switch (result.outcome) {
        case StageResult::Outcome::Cleared: return "cleared";
        case StageResult::Outcome::Died: return "died";
        case StageResult::Outcome::GaveUp: return "gave up";
        case StageResult::Outcome::NotLoaded: return "no stage";
    }
    return "?";
}

std::string statsOf(const CharacterData& record) {
    char text[160];
    std::snprintf(text, sizeof text, "%d coins left, hp %d pow %d def %d crit %d exp %.0f", record.coins, record.maxHP,
                  record.power, record.defense, record.critical, record.experience);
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
    Autoplayer::startFreshSlot(options.difficulty);
    DataManager* data = DataManager::sharedManager();

    std::printf("# %s, seed %u, stages %d-%d, %d tries a stage, %s\n", options.difficultyName, options.seed,
                options.first, options.last, options.tries, options.shop ? "shopping after wins" : "no shopping");
    std::printf("# stage tries result   clock  hits  lost  hp-left/max  lvl  coins  stars  | after shopping: "
                "stats, bought\n");
    HitCounter counter;
    int cleared = 0, lostTries = 0;
    long spent = 0;
    float clock = 0;
    for (int stage = options.first; stage <= options.last; ++stage) {
        StageResult result;
        int attempt = 0;
        int hits = 0, lost = 0;
        std::string boss;
        while (attempt < options.tries) {
            ++attempt;
            counter.reset();
            const auto results = Autoplayer(options.seed + 7919u * std::uint32_t(attempt - 1)).play(stage, stage);
            if (results.empty()) break;
            result = results.front();
            hits += counter.hits();
            lost += counter.damage();
            if (counter.heroAtBoss() >= 0)
                boss += (boss.empty() ? " boss:" : "") + std::string(" met after ") +
                        std::to_string(static_cast<int>(counter.bossAt())) + " s at " + std::to_string(counter.heroAtBoss()) +
                        "% hp, left at " + std::to_string(counter.bossLeft()) + "%;";
            clock += result.seconds;
            if (result.outcome == StageResult::Outcome::Cleared || result.outcome == StageResult::Outcome::NotLoaded)
                break;
            ++lostTries;
        }
        const bool won = result.outcome == StageResult::Outcome::Cleared;
        std::vector<Purchase> bought;
        if (won && options.shop) bought = shopOnActiveSlot();
        for (const Purchase& purchase : bought) spent += purchase.price;
        std::printf("%6d %5d %-8s %6.1f %5d %5d %6d/%-5d %4d %6d %6d  | %s, %s%s\n", stage, attempt, outcomeOf(result),
                    result.seconds, hits, lost, result.hp, counter.maxHp(), counter.level(), result.coins,
                    data->getTotalStarScores(), statsOf(*data->activeData).c_str(), describe(bought).c_str(),
                    boss.c_str());
        std::fflush(stdout);
        if (!won) break;
        ++cleared;
    }
    std::printf("# %d of %d stages cleared, %d tries lost, %.0f s of stage clock, %ld coins spent\n", cleared,
                options.last - options.first + 1, lostTries, clock, spent);

    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    return cleared == options.last - options.first + 1 ? 0 : 1;
}
