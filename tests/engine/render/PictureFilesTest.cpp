// Picture files are checked before anything is decoded or registered: a file cut short, or
// one that declares more pixels than a picture may have, is refused with its name in the log;
// a registered picture's alpha can be read again from its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

// A whole PNG that declares `wide` x `high` pixels in a few bytes (its data does not decode).
std::string pngDeclaring(std::uint32_t wide, std::uint32_t high) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const char* type, const std::string& data) {
        std::string header(8, '\0');
        putBigEndian(header, 0, static_cast<std::uint32_t>(data.size()), 4);
        header.replace(4, 4, type);
        png += header + data + std::string(4, '\0');
    };
    std::string size(13, '\0');
    putBigEndian(size, 0, wide, 4);
    putBigEndian(size, 4, high, 4);
    size[8] = 8;  // bits per channel
    size[9] = 6;  // RGBA
    chunk("IHDR", size);
    chunk("IDAT", std::string(64, 'x'));
    chunk("IEND", "");
    return png;
}

// `jpeg` with its frame header declaring `wide` x `high` pixels.
std::string declaring(std::string jpeg, std::uint16_t wide, std::uint16_t high) {
    for (std::size_t at = 2; at + 9 < jpeg.size();) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xc0 || marker == 0xc2) {
            putBigEndian(jpeg, at + 5, high, 2);
            putBigEndian(jpeg, at + 7, wide, 2);
            return jpeg;
        }
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

class PictureFilesTest : public testing::Test {
protected:
    void TearDown() override { TextureCache::shared().removeAllTextures(); }

    test::QuietLog quiet;
    test::ResourceFolder folder;
};

}  // namespace

TEST_F(PictureFilesTest, WhatAFileMayHoldIsCheckedOnItsHeader) {
    test::writePng(folder / "real.png", 64, 40, test::solid(test::kRed));
    const std::string png = bytesOf(folder / "real.png");
    const std::string jpeg = bytesOf(std::filesystem::path(STICKBRAWL_RESOURCES_DIR) / "images/loadingBg.jpg");
    ASSERT_FALSE(jpeg.empty());
    const struct {
        const char* name;
        std::string content;
        const char* logged;  // null: taken
    } cases[] = {
        {"whole.png", png, nullptr},
        {"whole.jpg", jpeg, nullptr},
        {"largest.png", pngDeclaring(8192, 8192), nullptr},
        {"narrow.png", pngDeclaring(16384, 16), nullptr},
        {"huge.png", pngDeclaring(20000, 20000), "declares 20000 x 20000 pixels"},
        {"one row too many.png", pngDeclaring(8192, 8193), "declares 8192 x 8193 pixels"},
        {"too wide.png", pngDeclaring(16385, 1), "declares 16385 x 1 pixels"},
        {"endless.png", pngDeclaring(0xffffffffu, 0x80000000u), "pixels, beyond what a picture may have"},
        {"empty.png", pngDeclaring(0, 10), "declares 0 x 10 pixels"},
        {"huge.jpg", declaring(jpeg, 20000, 20000), "declares 20000 x 20000 pixels"},
        {"cut.png", png.substr(0, png.size() / 2), "is not a whole PNG"},
        {"cut after its data.png", png.substr(0, png.size() - 12), "is not a whole PNG"},
        {"header only.png", png.substr(0, 33), "is not a whole PNG"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "is not a whole JPEG"},
        {"not a picture.png", "GIF89a and so on", "is neither a PNG nor a JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, c.content);
        LogBuffer::clear();
        Texture2D* texture = TextureCache::shared().addImage(c.name);
        if (!c.logged) {
            EXPECT_NE(texture, nullptr) << (LogBuffer::lines().empty() ? "" : LogBuffer::lines().back());
            continue;
        }
        EXPECT_EQ(texture, nullptr);
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << (LogBuffer::lines().empty() ? "" : LogBuffer::lines().back());
        EXPECT_TRUE(LogBuffer::contains(folder / c.name)) << "the file is named";
        EXPECT_EQ(TextureCache::shared().textureForKey(folder / c.name), nullptr);
    }
}

}  // namespace ink

namespace ink {
namespace {

// A picture's alpha read again for a shape to draw around: from its file, whether or not it was
// ever decoded, and nothing for an area outside it.
TEST_F(PictureFilesTest, APicturesAlphaIsReadAgainFromItsFile) {
    const std::string path = (folder.path() / "ring.png").string();
    // 4 x 3: clear in the left column, opaque elsewhere, half see-through in the bottom right.
    test::writePng(path, 4, 3, [](int x, int y) {
        if (x == 0) return test::kClear;
        return x == 3 && y == 2 ? Color4B{255, 0, 0, 128} : test::kRed;
    });
    Texture2D* texture = TextureCache::shared().addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->readAlpha(0, 0, 4, 3),
              (std::vector<unsigned char>{0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 128}));
    EXPECT_EQ(texture->readAlpha(2, 1, 2, 2), (std::vector<unsigned char>{255, 255, 255, 128}));
    EXPECT_TRUE(texture->readAlpha(3, 0, 2, 1).empty()) << "past the right edge";
    EXPECT_TRUE(LogBuffer::contains("no alpha for 2 x 1 pixels at (3, 0) of a 4 x 3 picture"));
}

}  // namespace
}  // namespace ink
