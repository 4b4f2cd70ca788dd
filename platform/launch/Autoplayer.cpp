/*
 * Runs the bot from the command-line options and turns what it did into printed lines and an exit
 * code. runAutoplay sets up a recording sound backend and the random seed, hands over to
 * runSurvival or runCampaign, and clears the shared caches afterwards. Each of those two drives
 * its own MenuPlayer. stageResultOf reads a stage's outcome off the live scene into a plain
 * StageResult, which describe can print after the scene is gone.
 */
#include "platform/launch/Autoplayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/launch/CampaignReport.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/MenuPlayer.h"
#include "platform/launch/StallReport.h"
#include "stage/GameScene.h"

namespace {

// What the end panel rated, as it rated it.
int starsOf(const GameScene& stage) {
    // Three separate ratings, for money, combos and health, are added up first; only the sum is
    // turned into stars.
    const int rating = GameScene::moneyRating(stage.getCoinsCollected(), stage.getLevelManager()->getTotalEnemyCoins()) +
                       GameScene::comboRating(stage.getMaxCombo(), stage.getAirHitCount()) +
                       stage.heroesHealthRating();
    return GameScene::starsForRating(rating);
}

// The bot is told just the last stage. The first one matters for the summary alone, which counts
// cleared stages from there on.
int runCampaign(const LaunchOptions& options, std::uint32_t seed) {
    MenuPlayer player(seed, options.difficulty);
    player.setHero(options.hero);
    player.continueSavedGame(!options.dataDir.empty());
    player.setPlayers(options.players);
    const auto startedAt = std::chrono::steady_clock::now();
    // The callback reports each stage as it is handed over: stall reports go to standard error,
    // the result line to standard output, flushed so that a long run can be followed through a
    // pipe.
    const std::vector<StagePlay> stages = player.playCampaign(options.autoplayLast, [](const StagePlay& play) {
        for (const StageResult& lost : play.lost) std::fputs(lost.stall.c_str(), stderr);
        std::fputs(play.result.stall.c_str(), stderr);
        std::printf("%s\n", describe(play).c_str());
        std::fflush(stdout);
    });
    const double machineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();

    CampaignSummary summary = summarize(stages, options.autoplayFirst, options.autoplayLast);
    // summarize sees only the list of stages, so what the player and the active slot know is
    // filled in here, before describe and succeeded use it.
    summary.endingPlayed = player.endingPlayed();
    summary.problem = player.problem();
    summary.slot = describeActiveSlot();
    std::printf("%s\n", describe(summary).c_str());
    std::fprintf(stderr, "stickbrawl: the run took %.1f s on this machine\n", machineSeconds);
    return summary.succeeded() ? 0 : 1;
}

int runSurvival(const LaunchOptions& options, std::uint32_t seed) {
    MenuPlayer player(seed, options.difficulty);
    player.setHero(options.hero);
    player.continueSavedGame(!options.dataDir.empty());
    player.setPlayers(options.players);
    const SurvivalResult result = player.playSurvival(options.autoplaySurvival);
    if (!player.problem().empty()) std::printf("stopped: %s\n", player.problem().c_str());
    std::printf("%s\n", describe(result).c_str());
    // Survival is meant to end with a fall, so a hero still standing when the bot stops counts as
    // failure.
    return result.fell ? 0 : 1;
}

}  // namespace

// The stage must have a hero, as the pointer is followed unchecked; a partner is optional.
StageResult stageResultOf(GameScene& stage, bool bossReached) {
    const Stickman& hero = *stage.getHero();
    StageResult result;
    result.stage = stage.getLevel();
    // Asked first, so a stage that has not ended is given up even if all heroes are down at that
    // moment.
    if (!stage.hasEnded()) result.outcome = StageResult::Outcome::GaveUp;
    else if (stage.allHeroesDown()) result.outcome = StageResult::Outcome::Died;
    else result.outcome = StageResult::Outcome::Cleared;
    result.seconds = stage.getLevelManager()->getElapsedTime();
    result.stars = result.outcome == StageResult::Outcome::Cleared ? starsOf(stage) : 0;
    result.coins = hero.getCoins();
    // Hit points below zero are reported as 0.
    result.hp = std::max(0, hero.getHP());
    result.bossReached = bossReached;
    if (const Stickman* partner = stage.getPartner()) {
        result.partner = true;
        result.partnerCoins = partner->getCoins();
        result.partnerHp = std::max(0, partner->getHP());
    }
    if (result.outcome == StageResult::Outcome::GaveUp) result.stall = describeStall(stage);
    return result;
}

std::string describe(const StageResult& result) {
    char line[224];
    const char* outcome = "could not be loaded";
    switch (result.outcome) {
        case StageResult::Outcome::Cleared: outcome = "cleared in"; break;
        case StageResult::Outcome::Died: outcome = "died after"; break;
        case StageResult::Outcome::GaveUp: outcome = "given up after"; break;
        case StageResult::Outcome::NotLoaded: break;
    }
    // A stage that never loaded has no time, stars or coins worth showing, so its line ends after
    // the outcome: "stage 4: could not be loaded".
    if (result.outcome == StageResult::Outcome::NotLoaded) {
        std::snprintf(line, sizeof line, "stage %d: %s", result.stage, outcome);
    } else {
        std::snprintf(line, sizeof line, "stage %d: %s %.1f s, %d star%s, %d coins, %d hp left", result.stage, outcome,
                      result.seconds, result.stars, result.stars == 1 ? "" : "s", result.coins, result.hp);
    }
    std::string text = line;
    if (result.partner && result.outcome != StageResult::Outcome::NotLoaded)
        text += "; second hero " + std::to_string(result.partnerCoins) + " coins, " + std::to_string(result.partnerHp) +
                " hp left";
    return text;
}

int runAutoplay(const LaunchOptions& options) {
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    // Tests whether a seed was given, not its value, so a seed of 0 is used as it is. The seed is
    // printed below, which lets a run be started again with the same one.
    const std::uint32_t seed = options.seed ? *options.seed : ink::randomU32();
    ink::seedRandom(seed);
    // On a data folder the bot goes on with the game saved there, as its player would.
    const std::string game = options.dataDir.empty() ? std::string("a new game on ") + nameOf(options.difficulty)
                                                     : "the game saved in " + options.dataDir + " (else a new one on " +
                                                           nameOf(options.difficulty) + ")";
    if (options.autoplaySurvival > 0)
        std::fprintf(stderr, "stickbrawl: autoplay of survival map %d with %s for %s, seed %u\n",
                     options.autoplaySurvival, game.c_str(), heroName(options.hero), seed);
    else
        std::fprintf(stderr, "stickbrawl: autoplay of stages %d to %d with %s for %s through the menus, seed %u\n",
                     options.autoplayFirst, options.autoplayLast, game.c_str(), heroName(options.hero), seed);

    // A survival map above 0 takes precedence, and the stage range is then ignored.
    const int exitCode = options.autoplaySurvival > 0 ? runSurvival(options, seed) : runCampaign(options, seed);

    // These caches and the audio engine are shared and outlive this call. The MenuPlayer was local
    // to the run function, so it is already gone when they are emptied.
    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    return exitCode;
}
