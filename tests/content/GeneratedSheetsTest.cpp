// Every generated frame list reads with the engine's property-list reader, its textures lie
// beside it, and every frame lies inside its texture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "content/Resources.h"
#include "engine/io/PropertyList.h"

namespace {

const std::filesystem::path& resources = generatedResources;

// Width and height from a PNG's header chunk.
bool pngSize(const std::filesystem::path& path, int& width, int& height) {
    // An absolute path is read as it stands. A file that cannot be opened gives an empty string,
    // which the length check below turns away.
    const std::string bytes = readGenerated(path);
    // A PNG starts with 8 signature bytes, then the header chunk's length and type at 8 and 12,
    // its width at 16 and its height at 20, so 24 bytes are the least needed. The letters "PNG"
    // come after a first byte that is not text.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    // PNG numbers have their highest byte first: 0, 0, 4, 0 is 4 << 8 = 1024. Without the casts a
    // byte above 127 could be negative and spoil the bits above it.
    auto big = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    width = static_cast<int>(big(16));
    height = static_cast<int>(big(20));
    return true;
}

TEST(GeneratedSheets, EveryFrameLiesInsideItsTexture) {
    // Stops here with a hint if nothing was built, as the directory iterator throws on a missing
    // folder.
    ASSERT_TRUE(std::filesystem::exists(resources / "images/hero.plist")) << "build the resources target first";
    int sheets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = entry.path().string();
        const ink::Value list = ink::parsePropertyList(readGenerated(entry.path()), name);
        ASSERT_EQ(list.getType(), ink::Value::Type::Dictionary) << name << " does not read as a property list";
        const auto& root = list.asValueMap();
        const auto frames = root.find("frames");
        if (frames == root.end()) continue;  // a particle file
        ++sheets;
        const auto& metadata = root.at("metadata").asValueMap();
        std::map<std::filesystem::path, std::pair<int, int>> sizes;  // each page's, read once
        for (const auto& [frameName, frame] : frames->second.asValueMap()) {
            // A frame on a further page of the sheet names that page.
            const auto& entryOf = frame.asValueMap();
            const auto page = entryOf.find("textureFileName");
            const std::filesystem::path texture =
                entry.path().parent_path() /
                (page != entryOf.end() ? page->second : metadata.at("textureFileName")).asString();
            // A new page goes in with size 0 by 0 and added set; pngSize then fills that stored
            // pair in place. Later frames on the same page find it and do not open the file again.
            const auto [size, added] = sizes.try_emplace(texture);
            if (added) {
                ASSERT_TRUE(pngSize(texture, size->second.first, size->second.second))
                    << name << ": the texture " << texture << " is missing";
            }
            const auto [width, height] = size->second;
            int x, y, w, h;
            const std::string rect = entryOf.at("frame").asString();
            // A frame is written like "{{2,2},{64,32}}", the corner first and then the size.
            ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << name << " " << frameName;
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << name << " " << frameName << " " << rect;
        }
    }
    // Without a least count the test would pass on a folder where no sheet was found.
    EXPECT_GE(sheets, 5);
}

TEST(GeneratedSheets, TheStreetsBuildingsAreOpaqueBelowTheirRoofs) {
    // Drawn unblended there, the middle of the scenery costs a frame little more than its sky.
    for (int street = 1; street <= 8; ++street) {
        const std::string sheet = "images/background" + std::to_string(street) + ".plist";
        const ink::Value list = ink::parsePropertyList(readGenerated(resources / sheet), sheet);
        const auto& frames = list.asValueMap().at("frames").asValueMap();
        for (int tile = 0; tile < 3; ++tile) {
            const std::string name = "bg" + std::to_string(street) + "_middle" + std::to_string(tile) + ".png";
            SCOPED_TRACE(name);
            const auto& frame = frames.at(name).asValueMap();
            if (frame.count("opaque")) continue;  // a wall without sky: opaque throughout
            ASSERT_TRUE(frame.count("opaqueRows"));
            int x, y, w, h, first, count;
            // opaqueRows holds the first opaque row, counted from the frame's top, and the number
            // of rows. In a frame 600 high, "{200,400}" passes: 200 + 400 reaches the bottom edge,
            // and 400 is at least half.
            ASSERT_EQ(std::sscanf(frame.at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4);
            ASSERT_EQ(std::sscanf(frame.at("opaqueRows").asString().c_str(), "{%d,%d}", &first, &count), 2);
            EXPECT_EQ(first + count, h) << "down to the street";
            // Doubling the count avoids a rounded half: 2 rows of 5 fail here, but would pass
            // against 5 / 2 = 2.
            EXPECT_GE(count * 2, h);
        }
    }
}

}  // namespace
