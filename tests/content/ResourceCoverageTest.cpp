// Every file and sprite-frame name the game's code spells out must be in the generated
// resource folder, asked through the game's own loaders. Names are read from the sources, so a
// new name in the code is checked the day it is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Resources.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace fs = std::filesystem;
using namespace ink;

namespace {

// Source text without its comments, which name files as examples.
std::string codeOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text.str(), comments, "");
}

std::set<std::string> namesInCode() {
    static const std::regex literal(R"re("([A-Za-z0-9_/%.-]+\.(png|jpg|plist|fnt|xml|dat|txt|wav|mp3))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(STICKBRAWL_SOURCE_DIR) / "Classes")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = codeOf(entry.path());
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // Suffixes and extensions glued onto other names ("_shadow.png") are not names.
            if (name.front() != '_' && name.front() != '.') names.insert(name);
        }
    }
    return names;
}

// The numbers each formatted name is used with, as the game's code counts them.
const std::map<std::string, std::vector<int>>& formatRanges() {
    static const std::map<std::string, std::vector<int>> ranges = [] {
        auto upTo = [](int last) {
            std::vector<int> v;
            for (int i = 0; i <= last; ++i) v.push_back(i);
            return v;
        };
        auto fromOne = [&upTo](int last) {
            std::vector<int> v = upTo(last);
            v.erase(v.begin());
            return v;
        };
        return std::map<std::string, std::vector<int>>{
            {"bg6_door%d.png", upTo(4)},
            {"explosion%05d.png", upTo(10)},
            {"explosion%d.png", upTo(4)},
            {"fire%04d.png", upTo(35)},
            {"lightningPillar%d.png", upTo(10)},
            {"lvup%d.png", upTo(4)},
            {"blood_a_000%d.png", upTo(5)},
            {"blood_c_000%d.png", upTo(5)},
            {"blood_d_000%d.png", upTo(5)},
            {"images/guide/skillUpgradeGuide%d.png", fromOne(5)},
            {"images/guide/statUpgradeGuide%d.png", fromOne(3)},
            // The forty stages and the two survival maps the stage select offers.
            {"level%d.xml", fromOne(40)},
            {"survival%d.xml", fromOne(2)},
        };
    }();
    return ranges;
}

std::vector<std::string> expand(const std::string& name, std::vector<std::string>& unknownFormats) {
    if (name.find('%') == std::string::npos) return {name};
    const auto range = formatRanges().find(name);
    if (range == formatRanges().end()) {
        unknownFormats.push_back(name);
        return {};
    }
    std::vector<std::string> names;
    for (int n : range->second) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, name.c_str(), n);
        names.emplace_back(buffer);
    }
    return names;
}

bool isFrameName(const std::string& name) {
    return name.find('/') == std::string::npos && name.ends_with(".png");
}

class ResourceCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::setEchoToStderr(false);
        FileUtils::shared().setResourceRoot(generatedResources.string());
        // Every frame list the build made, loaded the way the game loads them.
        for (const auto& entry : fs::recursive_directory_iterator(generatedResources / "images"))
            if (entry.path().extension() == ".plist")
                SpriteFrameCache::shared().addSpriteFramesWithFile(
                    fs::relative(entry.path(), generatedResources).generic_string());
    }
    void TearDown() override {
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        LogBuffer::setEchoToStderr(true);
    }
};

TEST_F(ResourceCoverage, EveryNameTheCodeUsesIsGenerated) {
    const std::set<std::string> names = namesInCode();
    ASSERT_GT(names.size(), 50u) << "the sources were not found at " << STICKBRAWL_SOURCE_DIR;

    std::vector<std::string> unknownFormats;
    for (const std::string& written : names) {
        for (const std::string& name : expand(written, unknownFormats)) {
            if (isFrameName(name))
                EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame(name)) << "no sheet has the frame " << name;
            else
                EXPECT_TRUE(FileUtils::shared().isFileExist(name)) << "the resources lack " << name;
        }
    }
    EXPECT_TRUE(unknownFormats.empty()) << "add the numbers used with \"" << unknownFormats.front()
                                        << "\" to formatRanges()";
}

}  // namespace
