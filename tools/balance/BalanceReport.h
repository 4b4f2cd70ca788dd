#pragma once
// What many seeds' campaigns came to: a table per difficulty (the medians of every stage), and
// the checks the campaign is tuned to pass, one PASS or FAIL line each.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CampaignRun.h"

// One difficulty and hero over many seeds.
struct CampaignSample {
    Difficulty difficulty = Difficulty::Medium;
    int hero = 0;
    int last = 40;
    std::map<std::uint32_t, std::vector<StageFigures>> runs;  // by seed

    // The median over the seeds that reached the stage, of what `figure` reads; -1 when none did.
    double median(int stage, double (*figure)(const StageFigures&)) const;
    // HP lost on the first try, per stage from 1 (index 0 unused).
    std::vector<double> curve() const;
};

struct SurvivalSample {
    int map = 2;
    std::vector<SurvivalFigures> runs;
};

class BalanceReport {
public:
    void add(CampaignSample sample) { samples_.push_back(std::move(sample)); }
    void add(SurvivalSample sample) { survival_.push_back(std::move(sample)); }

    // The tables, then the checks; the number of checks failed.
    int print(std::FILE* out) const;
    const std::vector<CampaignSample>& samples() const { return samples_; }

private:
    void printTable(std::FILE* out, const CampaignSample& sample) const;
    int printChecks(std::FILE* out) const;
    const CampaignSample* find(Difficulty difficulty, int hero) const;

    std::vector<CampaignSample> samples_;
    std::vector<SurvivalSample> survival_;
};
