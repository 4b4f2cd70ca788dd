// balance_run: the campaign as --autoplay plays it (a new game through the menus, the hero's
// place turned to on the carousel, the coins spent on the upgrade screens after every win, up
// to three tries a stage), with the figures the game's data is tuned by.
//
//   balance_run [--difficulty D] [--hero H] [--seed N] [--to LAST] [--resources DIR]
//       one run, a line per stage: the tries, the hits the hero took and the hit points they
//       cost over all tries, what the first try cost of the maximum, what was left, the hero
//       after the shopping and on a boss stage how the boss fight went. Exit 0 when every stage
//       up to LAST was cleared.
//   balance_run --seeds A-B [--difficulty D,D...] [--hero H,H...] [--survival] [--jobs N]
//               [--plot FILE.png] [--to LAST] [--resources DIR]
//       every seed from A to B for each difficulty and hero (the processes at most N at once,
//       6 by default), then a table of medians per difficulty and the checks the campaign is
//       tuned to pass, one PASS or FAIL line each; --survival adds survival map 2 played by a
//       fresh hero, --plot draws the curve of every difficulty. Exit 0 when every check passed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BalanceReport.h"
#include "CampaignRun.h"
#include "CurvePlot.h"
#include "SeedPool.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/HostBridge.h"
#include "base/MemoryHost.h"
#include "platform/launch/CommandLine.h"

namespace {

struct Options {
    std::vector<Difficulty> difficulties = {Difficulty::Medium};
    std::vector<int> heroes = {0};
    std::uint32_t seed = 1;
    std::uint32_t firstSeed = 0, lastSeed = 0;  // --seeds; 0 for one run
    int last = 40;
    int jobs = 6;
    bool survival = false;
    std::string plot;
    std::string resources = STICKBRAWL_RESOURCES_DIR;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(stderr,
                 "balance_run: %s\nusage: balance_run [--difficulty easy|medium|hard] [--hero ryan|slash] [--seed N] "
                 "[--to LAST] [--resources DIR]\n"
                 "       balance_run --seeds A-B [--difficulty D,D...] [--hero H,H...] [--survival] [--jobs N] "
                 "[--plot FILE.png] [--to LAST] [--resources DIR]\n",
                 problem.c_str());
    std::exit(2);
}

std::vector<std::string> commaSeparated(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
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
            o.difficulties.clear();
            for (const std::string& name : commaSeparated(value())) {
                if (const std::optional<Difficulty> named = difficultyNamed(name)) o.difficulties.push_back(*named);
                else usage("the difficulty is easy, medium or hard, not \"" + name + "\"");
            }
        } else if (arg == "--hero") {
            o.heroes.clear();
            for (const std::string& name : commaSeparated(value())) {
                if (const std::optional<int> named = heroNamed(name)) o.heroes.push_back(*named);
                else usage("the hero is ryan or slash, not \"" + name + "\"");
            }
        } else if (arg == "--seed") {
            o.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        } else if (arg == "--seeds") {
            const std::string range = value();
            char* end = nullptr;
            o.firstSeed = static_cast<std::uint32_t>(std::strtoul(range.c_str(), &end, 10));
            o.lastSeed = *end == '-' ? static_cast<std::uint32_t>(std::strtoul(end + 1, nullptr, 10)) : 0;
            if (o.firstSeed < 1 || o.lastSeed < o.firstSeed) usage("--seeds wants FIRST-LAST from 1, e.g. 1-200");
        } else if (arg == "--to") {
            o.last = std::atoi(value().c_str());
            if (o.last < 1 || o.last > 40) usage("--to wants the last stage to play, from 1 to 40");
        } else if (arg == "--jobs") {
            o.jobs = std::atoi(value().c_str());
            if (o.jobs < 1) usage("--jobs wants a number of processes from 1");
        } else if (arg == "--survival") {
            o.survival = true;
        } else if (arg == "--plot") {
            o.plot = value();
        } else if (arg == "--resources") {
            o.resources = value();
        } else {
            usage("unknown argument " + arg);
        }
    }
    const bool many = o.firstSeed > 0;
    if (!many && (o.difficulties.size() != 1 || o.heroes.size() != 1))
        usage("one run plays one difficulty with one hero; --seeds plays several");
    if (!many && (o.survival || !o.plot.empty())) usage("--survival and --plot report on many seeds: give --seeds");
    return o;
}

// The game as --autoplay sets it up: a host in memory, recorded sound, the generated content.
template <class Play>
auto withGame(const Options& options, Play play) {
    ink::FileUtils::shared().setResourceRoot(options.resources);
    MemoryHost host;
    HostBridge::install(&host);
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    auto result = play();
    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    return result;
}

int playOne(const Options& options) {
    const RunOptions run{options.difficulties.front(), options.heroes.front(), options.seed, options.last};
    std::printf("# %s, %s, seed %u, stages 1-%d through the menus\n", nameOf(run.difficulty), heroName(run.hero),
                run.seed, run.last);
    std::printf("# stage tries result    clock  hits   lost first%%  hp-left/max  coins  stars | after the shop: hero, "
                "coins left, bought\n");
    const std::vector<StageFigures> stages = withGame(options, [&] {
        return playCampaign(run, [](const StageFigures&, const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    });
    int cleared = 0, lostTries = 0;
    float clock = 0;
    for (const StageFigures& f : stages) cleared += f.cleared, lostTries += f.tries - 1, clock += f.seconds;
    std::printf("# %d of %d stages cleared, %d tries lost, %.0f s of stage clock\n", cleared, run.last, lostTries, clock);
    return cleared == run.last ? 0 : 1;
}

int playMany(const Options& options) {
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = options.firstSeed; seed <= options.lastSeed; ++seed) seeds.push_back(seed);
    BalanceReport report;
    for (const int hero : options.heroes)
        for (const Difficulty difficulty : options.difficulties) {
            std::fprintf(stderr, "balance_run: %s with %s, seeds %u-%u\n", nameOf(difficulty), heroName(hero),
                         options.firstSeed, options.lastSeed);
            const RunOptions run{difficulty, hero, 0, options.last};
            CampaignSample sample{.difficulty = difficulty, .hero = hero, .last = options.last, .runs = {}};
            for (auto& [seed, lines] : runSeeds(seeds, options.jobs, [&](std::uint32_t seed, std::FILE* out) {
                     RunOptions mine = run;
                     mine.seed = seed;
                     withGame(options, [&] {
                         return playCampaign(mine, [out](const StageFigures& f, const std::string&) {
                             std::fprintf(out, "%s\n", f.record().c_str());
                         });
                     });
                 })) {
                std::vector<StageFigures>& stages = sample.runs[seed];
                for (const std::string& line : lines)
                    if (StageFigures f; StageFigures::fromRecord(line, f)) stages.push_back(f);
            }
            report.add(std::move(sample));
        }
    if (options.survival) {
        SurvivalSample sample;
        for (auto& [seed, lines] : runSeeds(seeds, options.jobs, [&](std::uint32_t seed, std::FILE* out) {
                 const RunOptions run{Difficulty::Medium, options.heroes.front(), seed, 0};
                 const SurvivalFigures f = withGame(options, [&] { return playSurvival(run, sample.map); });
                 std::fprintf(out, "%.1f %d %d %d\n", f.seconds, f.kills, f.waves, f.fell);
             })) {
            SurvivalFigures f;
            int fell = 0;
            if (!lines.empty() && std::sscanf(lines[0].c_str(), "%f %d %d %d", &f.seconds, &f.kills, &f.waves, &fell) == 4) {
                f.fell = fell;
                sample.runs.push_back(f);
            }
        }
        report.add(std::move(sample));
    }
    const int failed = report.print(stdout);
    if (!options.plot.empty() && !writeCurvePlot(report.samples(), options.plot)) return 1;
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    return options.firstSeed > 0 ? playMany(options) : playOne(options);
}
