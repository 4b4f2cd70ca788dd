// The progression tables and the credits.
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Output.h"
#include "core/Plist.h"

namespace assetgen::content {
namespace {

struct StatTable {
    const char* key;
    std::vector<int> values;  // value at level 1, 2, ...
    std::vector<int> costs;   // coins to reach level 1, 2, ... (level 1 is never bought)
};

// A fresh hero (level 1 everywhere) must win the first stages on medium difficulty. Each level
// is a clear step up and costs more than the one before. The first twelve levels of hp, power
// and defense are what the first act's coins buy (hard pays twice as many, and needs them for
// MrK on stage 20); the last three cost what whole stages of the second act pay, so the hero
// keeps growing to the last street. Power rises fastest at the top, hit points slowest: the
// later stages end sooner but cost more of the hero's hit points. The hero's own levels add
// to these (maximum hp, power, defense, critical and special), which is why defense stays low
// here: together they must stay far from 100. Prices were set with tools/balance (balance_run).
const std::vector<StatTable>& statTables() {
    static const std::vector<StatTable> tables = {
        {"HP",
         {300, 400, 500, 600, 700, 800, 900, 1000, 1080, 1150, 1200, 1240, 1270, 1300, 1320},
         {0, 120, 300, 600, 1000, 1700, 2600, 3600, 4400, 5000, 5400, 5800, 7000, 8500, 10000}},
        {"POWER",
         {10, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 56, 59, 62},
         {0, 120, 300, 600, 1000, 1700, 2600, 3600, 4400, 5000, 5400, 5800, 7000, 8500, 10000}},
        {"CRITICAL",
         {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {0, 300, 600, 1000, 1500, 2100, 2800, 3600, 4500, 5500, 6600, 7800, 9100}},
        {"DEFENSE",
         {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0, 120, 300, 600, 1000, 1700, 2600, 3600, 4400, 5000, 5400, 5800, 7000, 8500, 10000}},
        {"SPECIAL",
         {100, 130, 160, 190, 220, 250, 280, 310, 340, 370, 400, 430},
         {0, 400, 800, 1300, 1900, 2600, 3400, 4300, 5300, 6400, 7600, 8900}},
        {"RAGE",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 500, 1000, 1700, 2500, 3400, 4400, 5500, 6700, 8000}},
    };
    return tables;
}

std::string commaList(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

void writeStatDefinition(const Context& context) {
    Plist list;
    for (const StatTable& table : statTables())
        list.root().child(table.key).set("Values", commaList(table.values)).set("Costs", commaList(table.costs));
    context.out.writeText("statDefinition.plist", list.text());
}

// Minimum experience of levels 1 to 32. Easy pays the enemies' experience as they are built,
// medium and hard that times the stage's strength (up to fifteen, and twice that on hard), so
// one curve must serve both: levels 1 to 28 follow what easy earns over the campaign (28 by
// its last stages), and on medium they come within the first act; the last four stretch over
// the second act there, the last one a few stages before the end. Every level also adds a
// point of defense, which is one more reason to stop at 32.
void writeExperience(const Context& context) {
    constexpr int kEasyTop = 28;
    constexpr double kEasyTopExperience = 60000;
    const int lastLevels[] = {110000, 200000, 320000, 470000};  // levels 29 to 32
    std::string text;
    for (int level = 1; level <= 32; ++level) {
        const int minimum = level <= kEasyTop ? static_cast<int>(std::lround(
                                                    kEasyTopExperience * std::pow((level - 1) / double(kEasyTop - 1), 1.5)))
                                              : lastLevels[level - kEasyTop - 1];
        text += std::to_string(level) + "\t" + std::to_string(minimum) + "\n";
    }
    context.out.writeText("experience.dat", text);
}

void writeCredits(const Context& context) {
    context.out.writeText("credit.txt", readTextFile(context.descriptions / "credit.txt"));
}

}  // namespace

void addDataFiles(JobList& jobs) {
    jobs.push_back({"statDefinition.plist", 0.1, writeStatDefinition});
    jobs.push_back({"experience.dat", 0.1, writeExperience});
    jobs.push_back({"credit.txt", 0.1, writeCredits});
}

}  // namespace assetgen::content
