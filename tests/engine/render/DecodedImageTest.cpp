#include "engine/render/DecodedImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"

namespace ink {
namespace {

// A picture put together from the bands a job delivers, with the tops they came at.
struct Gathered {
    explicit Gathered(int pixelsWide) : width(pixelsWide) {}

    int width;
    std::vector<unsigned char> rgba;
    std::vector<int> tops;

    std::function<void(const Band&)> taker() {
        return [this](const Band& band) {
            EXPECT_EQ(band.pitch, width * 4);
            tops.push_back(band.top);
            const std::size_t at = static_cast<std::size_t>(band.top) * band.pitch;
            if (rgba.size() < at + static_cast<std::size_t>(band.rows) * band.pitch)
                rgba.resize(at + static_cast<std::size_t>(band.rows) * band.pitch);
            std::memcpy(rgba.data() + at, band.pixels.get(), static_cast<std::size_t>(band.rows) * band.pitch);
        };
    }
};

// The image library's own reading of the file, packed.
std::vector<unsigned char> wholeDecode(const std::string& path) {
    std::string error;
    const Pixels pixels = decodeImageFile(path, error);
    EXPECT_NE(pixels, nullptr) << error;
    std::vector<unsigned char> rgba;
    if (!pixels) return rgba;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
        rgba.insert(rgba.end(), row, row + pixels->w * 4);
    }
    return rgba;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DecodeJobTest : public ::testing::Test {
protected:
    void SetUp() override { prepareImageDecoding(); }

    static std::shared_ptr<DecodeJob> job(const std::string& path, int wide, int high) {
        return std::make_shared<DecodeJob>(path, wide, high);
    }

    test::ResourceFolder folder;
};

TEST_F(DecodeJobTest, EveryKindOfFileComesOutAsTheImageLibraryReadsIt) {
    // Streamed PNGs of every colour layout, and what is read whole: an interlaced PNG, a JPEG.
    for (const char* name : {"rgba.png", "rgb.png", "keyed.png", "palette.png", "gray.png", "gray2.png",
                             "grayAlpha.png", "rgba16.png", "interlaced.png", "photo.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(STICKBRAWL_TEST_DATA_DIR "/pictures/") + name;
        Gathered gathered(37);
        std::string error;
        ASSERT_TRUE(job(path, 37, 23)->deliver(gathered.taker(), true, error));
        EXPECT_EQ(error, "");
        EXPECT_EQ(gathered.tops, std::vector<int>{0}) << "a small picture is one band";
        EXPECT_TRUE(gathered.rgba == wholeDecode(path));
    }
}

TEST_F(DecodeJobTest, ALargePictureComesInBandsTopFirst) {
    // 256 pixels wide: a band of 512 rows.
    const auto paint = [](int x, int y) { return Color4B{static_cast<unsigned char>(x), static_cast<unsigned char>(y), static_cast<unsigned char>(y >> 8), 255}; };
    const std::string path = test::writePng(folder / "tall.png", 256, 1100, paint);
    Gathered gathered(256);
    std::string error;
    ASSERT_TRUE(job(path, 256, 1100)->deliver(gathered.taker(), true, error)) << error;
    EXPECT_EQ(gathered.tops, (std::vector<int>{0, 512, 1024}));
    EXPECT_TRUE(gathered.rgba == test::paintRGBA(256, 1100, paint));
}

TEST_F(DecodeJobTest, AWorkerGoesOnlySoFarAheadOfTheMainThread) {
    const std::string path = test::writePng(folder / "tall.png", 256, 2600, test::solid(test::kBlue));
    const auto decoding = job(path, 256, 2600);
    decoding->run();  // as a worker would: it leaves the job with kBandsAhead bands waiting
    Gathered gathered(256);
    std::string error;
    EXPECT_FALSE(decoding->deliver(gathered.taker(), false, error));
    EXPECT_EQ(gathered.tops.size(), DecodeJob::kBandsAhead);
    // Taking them sent the job back to the workers; waiting gets the rest, whoever decodes it.
    ASSERT_TRUE(decoding->deliver(gathered.taker(), true, error)) << error;
    EXPECT_EQ(gathered.tops, (std::vector<int>{0, 512, 1024, 1536, 2048, 2560}));
    EXPECT_TRUE(gathered.rgba == test::paintRGBA(256, 2600, test::solid(test::kBlue)));
}

TEST_F(DecodeJobTest, TheMainThreadDecodesAJobNoWorkerStarted) {
    const auto decoding = job(test::writePng(folder / "red.png", 3, 2, test::solid(test::kRed)), 3, 2);
    Gathered gathered(3);
    std::string error;
    EXPECT_FALSE(decoding->deliver(gathered.taker(), false, error)) << "not waiting, nothing is decoded here";
    EXPECT_TRUE(gathered.tops.empty());
    ASSERT_TRUE(decoding->deliver(gathered.taker(), true, error)) << error;
    EXPECT_TRUE(gathered.rgba == test::paintRGBA(3, 2, test::solid(test::kRed)));
    decoding->run();  // the worker comes too late and does nothing
    EXPECT_TRUE(decoding->deliver(gathered.taker(), false, error));
    EXPECT_EQ(gathered.tops.size(), 1u);
}

TEST_F(DecodeJobTest, PicturesDecodedOnTheWorkersArriveWholeAsTheFramesTakeThem) {
    // Several large pictures at once, taken a few bands a frame without waiting: each comes
    // out whole and in order, however the workers share them out.
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    std::vector<Gathered> gathered(6, Gathered(300));
    std::vector<test::Paint> paints;
    for (int i = 0; i < 6; ++i) {
        paints.push_back([i](int x, int y) { return Color4B{static_cast<unsigned char>(x + i), static_cast<unsigned char>(y), static_cast<unsigned char>(i * 40), 255}; });
        jobs.push_back(job(test::writePng(folder / ("picture" + std::to_string(i) + ".png"), 300, 1700, paints[i]), 300, 1700));
        jobs.back()->schedule();
    }
    std::vector<bool> done(jobs.size(), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (bool all = false; !all && std::chrono::steady_clock::now() < deadline;) {
        all = true;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            std::string error;
            if (!done[i]) done[i] = jobs[i]->deliver(gathered[i].taker(), false, error);
            EXPECT_EQ(error, "");
            all = all && done[i];
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(done[i]) << i;
        EXPECT_TRUE(gathered[i].rgba == test::paintRGBA(300, 1700, paints[i])) << i;
    }
}

TEST_F(DecodeJobTest, AFileThatDoesNotDecodeSaysWhy) {
    // Damaged inside its data, of another size than declared, not a picture at all.
    const std::string whole = bytesOf(test::writePng(folder / "whole.png", 64, 64, [](int x, int y) {
        return Color4B{static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 5), static_cast<unsigned char>(x ^ y), 255};
    }));
    std::string damaged = whole;
    for (std::size_t at = damaged.find("IDAT") + 20; at < damaged.find("IDAT") + 60; ++at) damaged[at] = '\x5a';
    folder.write("damaged.png", damaged);
    folder.write("broken.png", "not a picture at all");
    const struct {
        const char* name;
        int wide, high;
        const char* said;
    } cases[] = {
        {"damaged.png", 64, 64, ""},
        {"whole.png", 64, 32, "not the size its header declared"},
        {"broken.png", 4, 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool onAWorker : {false, true}) {
            const auto decoding = job(folder / c.name, c.wide, c.high);
            if (onAWorker) decoding->run();
            Gathered gathered(c.wide);
            std::string error;
            EXPECT_TRUE(decoding->deliver(gathered.taker(), true, error));
            EXPECT_NE(error, "");
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
        }
    }
}

TEST_F(DecodeJobTest, ACancelledJobStopsAndHandsNothingOver) {
    const auto decoding = job(test::writePng(folder / "tall.png", 256, 2600, test::solid(test::kGreen)), 256, 2600);
    decoding->run();
    decoding->cancel();
    decoding->run();
    Gathered gathered(256);
    std::string error;
    EXPECT_TRUE(decoding->deliver(gathered.taker(), true, error));
    EXPECT_TRUE(gathered.tops.empty());
}

}  // namespace
}  // namespace ink
