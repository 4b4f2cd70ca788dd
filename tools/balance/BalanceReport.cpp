/*
 * Reduces the campaigns and survival runs of many seeds to medians, prints them as tables and then
 * holds them against fixed tuning limits. The samples collected by the report are read, not
 * changed: print() writes the tables first, then printChecks() looks up the samples it needs by
 * difficulty and hero and passes each verdict to a Checks object, which prints it and counts the
 * failures. A group of checks whose sample is absent or shorter than 40 stages is skipped, not
 * failed. The count of failed checks travels back as the result of print().
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// kLastBoss is also the length a campaign must have for the curve checks, and one past it stands
// for "never" in ownedFrom.
constexpr int kFirstBoss = 20, kLastBoss = 40;

// Takes its values by copy because it sorts them. An even count gives the mean of the middle two,
// so 10, 20, 40, 50 yields 30; no values yield -1, which callers read as "no data".
double medianOf(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The length is compared too, since a run that stopped early holds fewer entries than `last` even
// if the ones it has were cleared.
bool clearedAll(const std::vector<StageFigures>& run, int last) {
    return static_cast<int>(run.size()) == last && std::all_of(run.begin(), run.end(), [](const StageFigures& f) {
               return f.cleared;
           });
}

int deathsOf(const std::vector<StageFigures>& run) {
    return std::accumulate(run.begin(), run.end(), 0, [](int sum, const StageFigures& f) { return sum + f.deaths; });
}

int hitsOf(const std::vector<StageFigures>& run) {
    return std::accumulate(run.begin(), run.end(), 0, [](int sum, const StageFigures& f) { return sum + f.hits; });
}

// The first stage after which the run owned it all; past the end when it never did.
int ownedFrom(const std::vector<StageFigures>& run, bool StageFigures::*owned) {
    for (const StageFigures& f : run)
        if (f.*owned) return f.stage;
    // With 41 for "never", runs that fall short still take part in the median and push it above
    // the limits of 38 and 40.
    return kLastBoss + 1;
}

// Here `figure` reads a whole run, whereas CampaignSample::median reads one stage of each run.
template <class Figure>
double medianOverRuns(const CampaignSample& sample, Figure figure) {
    std::vector<double> values;
    for (const auto& [seed, run] : sample.runs) values.push_back(figure(run));
    return medianOf(values);
}

std::string nameOfSample(const CampaignSample& sample) {
    return std::string(nameOf(sample.difficulty)) + ", " + heroName(sample.hero);
}

class Checks {
public:
    explicit Checks(std::FILE* out) : out_(out) {}
    void check(bool pass, const std::string& what) {
        std::fprintf(out_, "%s  %s\n", pass ? "PASS" : "FAIL", what.c_str());
        failed_ += !pass;
    }
    int failed() const { return failed_; }

private:
    std::FILE* out_;
    int failed_ = 0;
};

// The values go through C varargs, so each must match its conversion in the pattern, and a
// std::string has to be passed as c_str(). Text beyond 511 characters is cut off.
std::string format(const char* pattern, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The stages where a curve breaks a rule, as "21 (85 after 45)".
std::string listOf(const std::vector<int>& stages, const std::vector<double>& curve) {
    std::string text;
    // Reads curve[s - 1] as well, so the stages listed must start at 2 for the figure before to be
    // a real stage.
    for (int s : stages) text += format("%s%d (%.0f after %.0f)", text.empty() ? "" : ", ", s, curve[s], curve[s - 1]);
    return text.empty() ? "none" : text;
}

// Entries below zero mark stages no seed reached and are left out of both sum and count, so they
// can't pull the mean down. A curve without data gives 0, which scaleOf tests before dividing.
double meanOf(const std::vector<double>& curve) {
    double sum = 0;
    int count = 0;
    for (std::size_t s = 1; s < curve.size(); ++s)
        if (curve[s] >= 0) sum += curve[s], ++count;
    return count ? sum / count : 0;
}

// The medium curve's rules; another difficulty's curve keeps the same shape at its own height,
// so its points are scaled by `scale` (its mean over medium's).
void checkShape(Checks& checks, const std::string& name, const std::vector<double>& c, int last, double scale = 1) {
    // The limits grow with the height of the curve: at scale 1.5 a stage may be 15 points easier
    // than the one before and 22.5 points harder.
    const double drop = 10 * scale, step = 15 * scale, boss = 10 * scale;
    std::vector<int> drops, steps;
    for (int s = 2; s <= last; ++s) {
        // A -1 on either side is no measurement, and comparing with it would report a jump that
        // nobody played.
        if (c[s] < 0 || c[s - 1] < 0) continue;
        // Stage 21 may fall freely because the boss check below demands that fall.
        if (s != kFirstBoss + 1 && c[s] < c[s - 1] - drop) drops.push_back(s);
        // Boss stages get no exemption here. Together with the checks below, stage 20 at scale 1
        // must lie 10 to 15 points above stage 19, and stage 40 likewise above 39.
        if (c[s] > c[s - 1] + step) steps.push_back(s);
    }
    checks.check(drops.empty(), name + format(": no stage more than %.0f points easier than the one before (but 21): ",
                                              drop) + listOf(drops, c));
    checks.check(steps.empty(), name + format(": no step up of more than %.0f points: ", step) + listOf(steps, c));
    // The curve has last + 1 entries, so this guard also keeps the index of stage 21 in range.
    if (last >= kFirstBoss + 1)
        checks.check(c[kFirstBoss] >= c[kFirstBoss - 1] + boss && c[kFirstBoss] >= c[kFirstBoss + 1] + boss,
                     name + format(": stage 20 at least %.0f points above 19 and 21: %.0f beside %.0f and %.0f", boss,
                                   c[kFirstBoss], c[kFirstBoss - 1], c[kFirstBoss + 1]));
    if (last >= kLastBoss)
        checks.check(c[kLastBoss] >= c[kLastBoss - 1] + boss,
                     name + format(": stage 40 at least %.0f points above 39: %.0f after %.0f", boss, c[kLastBoss],
                                   c[kLastBoss - 1]));
}

}  // namespace

// Stage s sits at run[s - 1], and shorter runs are passed over, so late stages are judged by the
// surviving seeds alone. `figure` is a plain function pointer: a lambda given here can't capture
// anything.
double CampaignSample::median(int stage, double (*figure)(const StageFigures&)) const {
    std::vector<double> values;
    for (const auto& [seed, run] : runs)
        if (stage >= 1 && stage <= static_cast<int>(run.size())) values.push_back(figure(run[stage - 1]));
    return medianOf(values);
}

// One entry more than there are stages, so that c[s] is stage s without an offset. Entries stay at
// -1 where no seed arrived.
std::vector<double> CampaignSample::curve() const {
    std::vector<double> c(last + 1, -1);
    for (int s = 1; s <= last; ++s) c[s] = median(s, [](const StageFigures& f) { return double(f.firstTryLost); });
    return c;
}

// Returns the first match, so of two samples with the same difficulty and hero the checks by curve
// use the one added first. The pointer leads into samples_ and lasts until another sample is
// added.
const CampaignSample* BalanceReport::find(Difficulty difficulty, int hero) const {
    for (const CampaignSample& sample : samples_)
        if (sample.difficulty == difficulty && sample.hero == hero) return &sample;
    return nullptr;
}

int BalanceReport::print(std::FILE* out) const {
    for (const CampaignSample& sample : samples_) printTable(out, sample);
    for (const SurvivalSample& sample : survival_) {
        std::vector<double> seconds, kills;
        for (const SurvivalFigures& run : sample.runs) seconds.push_back(run.seconds), kills.push_back(run.kills);
        std::fprintf(out, "# survival %d, a fresh hero, %zu seeds: medians %.0f s standing, %.0f kills\n", sample.map,
                     sample.runs.size(), medianOf(seconds), medianOf(kills));
    }
    return printChecks(out);
}

void BalanceReport::printTable(std::FILE* out, const CampaignSample& sample) const {
    std::fprintf(out, "# %s: %zu seeds, medians per stage\n", nameOfSample(sample).c_str(), sample.runs.size());
    std::fprintf(out, "# stage  lost%%  hits  2nd-try%%  deaths  level  earned   left  stats%%  skills%%  clock\n");
    for (int s = 1; s <= sample.last; ++s) {
        int reached = 0, retried = 0, deaths = 0, stats = 0, skills = 0;
        for (const auto& [seed, run] : sample.runs) {
            // A run too short for stage s neither counts as reached nor enters the sums, so the
            // shares below are of the seeds that got here.
            if (s > static_cast<int>(run.size())) continue;
            const StageFigures& f = run[s - 1];
            ++reached;
            retried += f.tries > 1;
            deaths += f.deaths;
            stats += f.statsOwned;
            skills += f.skillsOwned;
        }
        // Runs have no gaps, so once nobody reached a stage nobody reached a later one. Leaving
        // here also keeps the divisions by `reached` away from zero.
        if (reached == 0) break;
        // The shares use integer division and round down: 7 retries among 9 seeds show as 77%.
        std::fprintf(out, "%7d %6.0f %5.0f %8d%% %7.2f %6.0f %7.0f %6.0f %6d%% %7d%% %6.0f\n", s,
                     sample.median(s, [](const StageFigures& f) { return double(f.firstTryLost); }),
                     sample.median(s, [](const StageFigures& f) { return double(f.hits); }), retried * 100 / reached,
                     double(deaths) / reached, sample.median(s, [](const StageFigures& f) { return double(f.level); }),
                     sample.median(s, [](const StageFigures& f) { return double(f.earned); }),
                     sample.median(s, [](const StageFigures& f) { return double(f.coinsLeft); }), stats * 100 / reached,
                     skills * 100 / reached, sample.median(s, [](const StageFigures& f) { return double(f.seconds); }));
    }
    int all = 0, gaveUp = 0;
    std::string stopped;
    for (const auto& [seed, run] : sample.runs) {
        all += clearedAll(run, sample.last);
        // Names the stage a seed got stuck on, as " 12 (20)" for seed 12 stopped at stage 20; a
        // run without any stage shows 0.
        if (!clearedAll(run, sample.last))
            stopped += format(" %u (%d)", seed, run.empty() ? 0 : run.back().stage);
        for (const StageFigures& f : run) gaveUp += f.gaveUp;
    }
    std::fprintf(out, "# %s: %d of %zu seeds cleared 1-%d, median %.1f deaths a run, %d tries given up\n",
                 nameOfSample(sample).c_str(), all, sample.runs.size(), sample.last,
                 medianOverRuns(sample, [](const auto& run) { return double(deathsOf(run)); }), gaveUp);
    if (!stopped.empty()) std::fprintf(out, "# stopped: seed (stage)%s\n", stopped.c_str());
}

// find() gives null for a sample that was not added, and each block below tests its pointers
// through full() before use. Hero 0 on medium is the yardstick that the other difficulties and
// hero 1 are compared with.
int BalanceReport::printChecks(std::FILE* out) const {
    Checks checks(out);
    const CampaignSample* medium = find(Difficulty::Medium, 0);
    const CampaignSample* easy = find(Difficulty::Easy, 0);
    const CampaignSample* hard = find(Difficulty::Hard, 0);
    const CampaignSample* slash = find(Difficulty::Medium, 1);
    const auto clearShare = [](const CampaignSample& sample) {
        int all = 0;
        for (const auto& [seed, run] : sample.runs) all += clearedAll(run, sample.last);
        return sample.runs.empty() ? 0.0 : 100.0 * all / double(sample.runs.size());
    };
    // Guards null and length at once; the checks behind it index the curve up to stage 40.
    const auto full = [](const CampaignSample* sample) { return sample && sample->last == kLastBoss; };

    if (full(medium)) {
        const std::vector<double> c = medium->curve();
        checks.check(c[1] <= 20, format("medium curve: stage 1 costs at most 20%%: %.0f", c[1]));
        bool top = true;
        // One stage outside the band is enough to fail the check, and the printed figures show
        // which.
        for (int s = 36; s <= 39; ++s) top = top && c[s] >= 70 && c[s] <= 85;
        checks.check(top, format("medium curve: stages 36-39 cost 70-85%%: %.0f %.0f %.0f %.0f", c[36], c[37], c[38],
                                 c[39]));
        checkShape(checks, "medium curve", c, medium->last);
        checks.check(clearShare(*medium) == 100, format("medium: every seed clears 40/40: %.0f%%", clearShare(*medium)));
        const double deaths = medianOverRuns(*medium, [](const auto& run) { return double(deathsOf(run)); });
        checks.check(deaths <= 1, format("medium: a median of at most 1 death a run: %.1f", deaths));

        // A per-run figure comes first and the median second: each run gives the stage where it
        // owned everything, 41 if it never did.
        const double stats = medianOverRuns(*medium, [](const auto& run) { return double(ownedFrom(run, &StageFigures::statsOwned)); });
        const double skills = medianOverRuns(*medium, [](const auto& run) { return double(ownedFrom(run, &StageFigures::skillsOwned)); });
        checks.check(stats <= 38, format("medium economy: every stat level owned by stage 38 (median): %.0f", stats));
        checks.check(skills <= 40, format("medium economy: every skill owned by stage 40 (median): %.0f", skills));
        // These are medians per stage, so `total` is the pay of a typical campaign put together
        // from them, not that of a single seed.
        std::vector<double> earned;
        for (int s = 1; s <= medium->last; ++s)
            earned.push_back(medium->median(s, [](const StageFigures& f) { return double(f.earned); }));
        const double total = std::accumulate(earned.begin(), earned.end(), 0.0);
        // Sorting through reverse iterators puts the largest first, so the two richest stages are
        // at 0 and 1. With a total of 9000 they may pay 3000 together.
        std::sort(earned.rbegin(), earned.rend());
        checks.check(earned[0] + earned[1] <= total / 3,
                     format("medium economy: no two stages pay more than a third of the campaign: %.0f of %.0f",
                            earned[0] + earned[1], total));
        int sitting = 0, plays = 0;
        double worst = 0;
        for (const auto& [seed, run] : medium->runs)
            for (const StageFigures& f : run) {
                // Once everything is owned there is nothing left to buy, so coins piling up from
                // then on are no sign of a poor economy.
                if (f.statsOwned && f.skillsOwned) continue;
                ++plays;
                // The outer limit treats a negative balance for the stage as no pay, and the
                // divisor of at least 1 avoids dividing by zero. Keeping 450 coins after earning
                // 300 counts as sitting, at 1.5 stages' pay.
                if (f.coinsLeft > std::max(0, f.earned)) {
                    ++sitting;
                    worst = std::max(worst, double(f.coinsLeft) / std::max(1, f.earned));
                }
            }
        checks.check(sitting == 0, format("medium economy: the bot never keeps more than the stage paid: %d of %d "
                                          "stage plays (at worst %.1f stages' pay)",
                                          sitting, plays, worst));
    }
    // Easy and hard keep medium's shape at their own height.
    const auto scaleOf = [&](const CampaignSample& sample) {
        // The ratio of the two means: 75 over 60 gives 1.25, so the drop limit becomes 12.5
        // points. Without a full medium sample, or with a mean of 0, the limits stay unscaled.
        const double mediumMean = full(medium) ? meanOf(medium->curve()) : 0;
        return mediumMean > 0 ? meanOf(sample.curve()) / mediumMean : 1.0;
    };
    if (full(easy)) {
        const std::vector<double> c = easy->curve();
        checkShape(checks, "easy curve", c, easy->last, scaleOf(*easy));
        checks.check(clearShare(*easy) == 100, format("easy: every seed clears 40/40: %.0f%%", clearShare(*easy)));
        int deathless = 0;
        for (const auto& [seed, run] : easy->runs) deathless += deathsOf(run) == 0;
        // Stricter than the medium rule: a single death in a single seed fails it, where medium
        // looks at the median run.
        checks.check(deathless == static_cast<int>(easy->runs.size()),
                     format("easy: no deaths: %d of %zu seeds", deathless, easy->runs.size()));
        const double level = easy->median(kLastBoss, [](const StageFigures& f) { return double(f.level); });
        checks.check(level >= 28, format("easy: the hero reaches level 28 by stage 40 (median): %.0f", level));
    }
    if (full(hard)) {
        checkShape(checks, "hard curve", hard->curve(), hard->last, scaleOf(*hard));
        checks.check(clearShare(*hard) >= 60,
                     format("hard: at least 60%% of seeds clear 40/40 within three tries a stage: %.0f%%",
                            clearShare(*hard)));
    }
    // Both neighbouring pairs go through the same test, the easier sample first, so the second one
    // reads "medium is not above hard".
    for (const auto& [lower, higher, name] : {std::tuple{easy, medium, "easy below medium"},
                                              std::tuple{medium, hard, "hard above medium"}}) {
        if (!full(lower) || !full(higher)) continue;
        const std::vector<double> low = lower->curve(), high = higher->curve();
        int below = 0;
        // Ties count in favour, and since kLastBoss - 4 is 36, up to four stages may be out of
        // order.
        for (int s = 1; s <= kLastBoss; ++s) below += low[s] <= high[s];
        checks.check(below >= kLastBoss - 4, format("%s on at least 36 of 40 stages: %d", name, below));
    }
    if (full(slash)) {
        checks.check(clearShare(*slash) >= 95, format("slash: clears medium 40/40 on at least 95%% of seeds: %.0f%%",
                                                      clearShare(*slash)));
        if (full(medium)) {
            // Compares the hits of a whole run, over all its tries: with a median of 100 for hero
            // 0, hero 1 must lie between 80 and 120.
            const double his = medianOverRuns(*slash, [](const auto& run) { return double(hitsOf(run)); });
            const double ryans = medianOverRuns(*medium, [](const auto& run) { return double(hitsOf(run)); });
            checks.check(his <= ryans * 1.2 && his >= ryans * 0.8,
                         format("slash: hits taken within 20%% of Ryan's (a run's, median): %.0f against %.0f", his,
                                ryans));
        }
    }
    // Covers every sample, partial ones included, and counts tries instead of stages, since one
    // stage can hold several given-up tries.
    int gaveUp = 0, plays = 0;
    for (const CampaignSample& sample : samples_)
        for (const auto& [seed, run] : sample.runs)
            for (const StageFigures& f : run) gaveUp += f.gaveUp, plays += f.tries;
    checks.check(gaveUp == 0, format("bot: no try given up at the frame limit: %d of %d", gaveUp, plays));
    for (const SurvivalSample& sample : survival_) {
        std::vector<double> seconds, kills;
        for (const SurvivalFigures& run : sample.runs) seconds.push_back(run.seconds), kills.push_back(run.kills);
        // A sample without runs has medians of -1 and therefore fails both limits.
        checks.check(medianOf(seconds) >= 45 && medianOf(kills) >= 1,
                     format("survival %d: a fresh hero stands at least 45 s and kills (medians): %.0f s, %.0f kills",
                            sample.map, medianOf(seconds), medianOf(kills)));
    }
    std::fprintf(out, "# %d check%s failed\n", checks.failed(), checks.failed() == 1 ? "" : "s");
    return checks.failed();
}
