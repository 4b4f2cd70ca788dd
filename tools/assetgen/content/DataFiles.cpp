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

// A fresh hero (level 1 everywhere) must win the first stages on medium difficulty; each
// level is a clear step up, and the late levels cost what a few stages pay.
const std::vector<StatTable>& statTables() {
    static const std::vector<StatTable> tables = {
        {"HP",
         {300, 340, 380, 430, 480, 540, 600, 670, 740, 820, 900, 990, 1080, 1180, 1300},
         {0, 100, 200, 320, 480, 680, 920, 1200, 1550, 1950, 2400, 2900, 3500, 4200, 5000}},
        {"POWER",
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30},
         {0, 150, 300, 450, 650, 900, 1200, 1550, 1950, 2400, 2900, 3500, 4200, 5000, 6000}},
        {"CRITICAL",
         {5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 23, 26},
         {0, 120, 250, 400, 600, 850, 1150, 1500, 1900, 2400, 3000, 3700, 4500}},
        {"DEFENSE",
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 23, 26, 30, 35},
         {0, 120, 250, 400, 600, 850, 1150, 1500, 1900, 2400, 3000, 3700, 4500, 5400, 6500}},
        {"SPECIAL",
         {150, 180, 210, 240, 280, 320, 360, 410, 460, 520, 580, 650},
         {0, 200, 400, 650, 950, 1300, 1700, 2200, 2800, 3500, 4300, 5200}},
        {"RAGE",
         {3, 4, 5, 6, 7, 8, 9, 10, 12, 14},
         {0, 250, 500, 800, 1200, 1700, 2300, 3000, 3800, 4800}},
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

// Minimum experience of levels 1 to 60: two weak guys make level 2, a stage is worth about a
// level early on, and the last levels take the whole game.
void writeExperience(const Context& context) {
    std::string text;
    for (int level = 1; level <= 60; ++level) {
        const int minimum = static_cast<int>(std::lround(12 * std::pow(level - 1, 1.75))) * 10;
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
