// The generated fonts, particle files and progression tables hold what their readers need.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Resources.h"
#include "engine/io/PropertyList.h"

namespace {

const std::filesystem::path& resources = generatedResources;

// Cuts the list at its commas. "10,20,35" gives {10, 20, 35}, a trailing comma adds nothing, and
// an empty string gives an empty list. An empty piece between two commas makes std::stoi throw,
// which fails the test that asked.
std::vector<int> numbers(const std::string& commaList) {
    std::vector<int> list;
    std::stringstream in(commaList);
    for (std::string piece; std::getline(in, piece, ',');) list.push_back(std::stoi(piece));
    return list;
}

TEST(GeneratedFonts, EveryFontHasItsPageAndThePrintableCharacters) {
    for (const char* name : {"images/impact_16", "images/impact_18", "images/impact_20", "images/impact_30", "images/combo"}) {
        std::istringstream fnt(readGenerated(std::string(name) + ".fnt"));
        std::set<int> ids;
        std::string page;
        int scaleW = 0, scaleH = 0;
        for (std::string line; std::getline(fnt, line);) {
            // With position 0, rfind can match only at the start of the line, so this is a prefix
            // test. The "common" line has to come before the "char" lines: until it is read the
            // page counts as 0 by 0 and no visible character would fit.
            if (line.rfind("common ", 0) == 0)
                std::sscanf(line.c_str() + line.find("scaleW="), "scaleW=%d scaleH=%d", &scaleW, &scaleH);
            // Takes the text between the quotes; the 6 is the length of file=". In page id=0
            // file="combo.png" the key starts at 10 and the last quote is at 25, so 25 - 10 - 6 =
            // 9 characters are kept.
            if (line.rfind("page ", 0) == 0) page = line.substr(line.find("file=\"") + 6, line.rfind('"') - line.find("file=\"") - 6);
            int id, x, y, w, h;
            // A space in the format matches any run of blanks, so padded columns read too. Lines
            // of another kind, such as "chars count=95", convert fewer than five numbers and are
            // passed over.
            if (std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h) == 5) {
                ids.insert(id);
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH) << name << " char " << id;
            }
        }
        EXPECT_TRUE(std::filesystem::exists(resources / "images" / page)) << name << ".fnt names missing page " << page;
        // 32 to 126 are the 95 printable characters of ASCII, from the space to the tilde.
        for (int c = 32; c <= 126; ++c) EXPECT_TRUE(ids.count(c)) << name << ".fnt lacks character " << c;
    }
}

TEST(GeneratedParticles, EachFileHasTheEmitterKeysAndItsTextureBeside) {
    for (const char* name : {"images/fireExplosion.plist"}) {
        const ink::Value list = ink::parsePropertyList(readGenerated(name), name);
        ASSERT_EQ(list.getType(), ink::Value::Type::Dictionary) << name;
        const auto& emitter = list.asValueMap();
        for (const char* key : {"maxParticles", "duration", "emitterType", "particleLifespan", "startParticleSize",
                                "finishParticleSize", "startColorAlpha", "blendFuncSource", "blendFuncDestination"})
            EXPECT_TRUE(emitter.count(key)) << name << " lacks " << key;
        // The texture's name is taken relative to the particle file's own folder, not to the
        // resource root.
        const std::filesystem::path texture =
            (resources / name).parent_path() / emitter.at("textureFileName").asString();
        EXPECT_TRUE(std::filesystem::exists(texture)) << name << ": texture " << texture << " is missing";
    }
    // A burn lasts as long as its particles are emitted, so the burst must end.
    const ink::Value burst = ink::parsePropertyList(readGenerated("images/fireExplosion.plist"), "fireExplosion");
    EXPECT_GT(burst.asValueMap().at("duration").asDouble(), 0);
}

// Gives the least experience of each level, with level n at index n - 1. The checks in here are
// EXPECT because googletest's ASSERT macros return without a value and so work only in void
// functions.
std::vector<int> experienceCurve() {
    std::istringstream lines(readGenerated("experience.dat"));
    std::vector<int> minimum;
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << "experience.dat: a line without two columns: " << line;
        // The EXPECT above does not stop the loop, so this test is needed: npos + 1 wraps to 0,
        // and the first column would be read as the experience.
        if (tab != std::string::npos) minimum.push_back(std::stoi(line.substr(tab + 1)));
    }
    return minimum;
}

TEST(GeneratedTables, ExperienceRisesForThirtyLevelsAndMoreFromZero) {
    const std::vector<int> minimum = experienceCurve();
    // An ASSERT, since front() on an empty list is undefined.
    ASSERT_GE(minimum.size(), 30u);
    EXPECT_EQ(minimum.front(), 0);
    for (size_t i = 1; i < minimum.size(); ++i) EXPECT_GT(minimum[i], minimum[i - 1]) << "level " << i + 1;
}

// Every level gained adds a point of defense to the bought ones: at the top of both the hero
// must still lose a good share of every blow (at 100 a blow would heal it).
TEST(GeneratedTables, DefenseAtTheTopLevelsStaysFarFromImmunity) {
    const ink::Value table = ink::parsePropertyList(readGenerated("statDefinition.plist"), "statDefinition.plist");
    const std::vector<int> defense = numbers(table.asValueMap().at("DEFENSE").asValueMap().at("Values").asString());
    ASSERT_FALSE(defense.empty());
    // Level 1 is where the hero starts, so a table of 30 lines means 29 levels gained, and the
    // last bought defense could then be 41 at most.
    const int levelsGained = static_cast<int>(experienceCurve().size()) - 1;
    EXPECT_LE(defense.back() + levelsGained, 70);
}

TEST(GeneratedTables, EveryStatHasRisingValuesAndAPriceForEachLevel) {
    const ink::Value table = ink::parsePropertyList(readGenerated("statDefinition.plist"), "statDefinition.plist");
    ASSERT_EQ(table.getType(), ink::Value::Type::Dictionary);
    for (const char* stat : {"HP", "POWER", "CRITICAL", "DEFENSE", "SPECIAL", "RAGE"}) {
        // Checked before at(), which would throw without saying which stat is missing.
        ASSERT_TRUE(table.asValueMap().count(stat)) << stat;
        const auto& entry = table.asValueMap().at(stat).asValueMap();
        const std::vector<int> values = numbers(entry.at("Values").asString());
        const std::vector<int> costs = numbers(entry.at("Costs").asString());
        EXPECT_GE(values.size(), 10u) << stat;
        EXPECT_LE(values.size(), 20u) << stat;
        EXPECT_EQ(costs.size(), values.size()) << stat;
        // Starts at the second entry: the first has no value before it to compare with, and its
        // cost is left unchecked.
        for (size_t i = 1; i < values.size(); ++i) {
            EXPECT_GT(values[i], values[i - 1]) << stat << " level " << i + 1;
            EXPECT_GT(costs[i], 0) << stat << " level " << i + 1 << " is free";
        }
    }
}

}  // namespace
