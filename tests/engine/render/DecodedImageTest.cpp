#include "engine/render/DecodedImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"

namespace ink {
namespace {

class DecodeJobTest : public ::testing::Test {
protected:
    void SetUp() override { prepareImageDecoding(); }
    test::ResourceFolder folder;
};

Color4B firstPixel(const Pixels& pixels) {
    const auto* p = static_cast<const unsigned char*>(pixels->pixels);
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(DecodeJobTest, TheMainThreadDecodesAJobNoWorkerStarted) {
    DecodeJob job(test::writePng(folder / "red.png", 3, 2, test::solid(test::kRed)));
    EXPECT_FALSE(job.isDone());
    std::string error;
    const Pixels pixels = job.take(error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels->w, 3);
    EXPECT_EQ(pixels->h, 2);
    EXPECT_EQ(firstPixel(pixels), test::kRed);
    job.run();  // the worker comes too late and does nothing
    EXPECT_FALSE(job.isDone());
}

TEST_F(DecodeJobTest, AWorkersPixelsAreTakenOnce) {
    DecodeJob job(test::writePng(folder / "blue.png", 2, 2, test::solid(test::kBlue)));
    job.run();
    EXPECT_TRUE(job.isDone());
    std::string error;
    const Pixels pixels = job.take(error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(firstPixel(pixels), test::kBlue);
}

TEST_F(DecodeJobTest, AFileThatDoesNotDecodeSaysWhy) {
    folder.write("broken.png", "not a picture at all");
    DecodeJob job(folder / "broken.png");
    job.run();
    std::string error;
    EXPECT_EQ(job.take(error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ink
