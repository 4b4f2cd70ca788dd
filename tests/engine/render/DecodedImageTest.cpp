/*
 * Checks picture decoding in bands: a job decodes a file piece by piece, on a worker or on the
 * thread that asks, and deliver hands finished bands to a callback that puts them together for
 * comparison with the painted source or a whole-file decode. With waiting off, deliver takes what
 * is ready and returns false while more is to come; with waiting on, it sees the job through. It
 * returns true for failed and cancelled jobs too, so the error text and the gathered bands tell
 * the endings apart.
 */
#include "engine/render/DecodedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

    // The callback holds a pointer to this object, which must stay in place until the delivery
    // ends.
    std::function<void(const Band&)> taker() {
        return [this](const Band& band) {
            EXPECT_EQ(band.pitch, width * 4);
            tops.push_back(band.top);
            // A band's top counts rows from the top of the picture: at 256 pixels wide the pitch
            // is 1024, so the band at row 512 starts at byte 524288.
            const std::size_t at = static_cast<std::size_t>(band.top) * band.pitch;
            // Grows to the end of this band and never shrinks, so a band that came out of order
            // would not cut off a later one.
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
    // Copied row by row, because a surface's pitch may be larger than its width times four.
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

// The colour layouts a PNG may store, written with libpng from one painted picture.
struct PngKind {
    const char* name;
    int colours;  // PNG_COLOR_TYPE_...
    // Bits per sample. Only grey is packed below 8 bits; a palette kind has to use 8, since its
    // indices are written one byte each.
    int depth;
    bool interlaced = false;
    bool keyed = false;  // RGB with one colour marked transparent
};

// 37 x 23 pixels of eight colours (so a palette holds them), two of them see-through, or
// shades of grey for the grey kinds.
Color4B paintedPixel(int x, int y, bool grey) {
    static const Color4B kColours[8] = {{255, 0, 0, 255},   {0, 200, 0, 255},   {0, 0, 255, 128}, {250, 250, 0, 255},
                                        {0, 250, 250, 0},   {120, 60, 30, 255}, {10, 10, 10, 255}, {200, 100, 250, 40}};
    // Blocks of 5 by 3 pixels, the index going up by one from block to block: pixel (12, 7) gives
    // 2 + 2 = 4, the fully transparent colour.
    const Color4B c = kColours[(x / 5 + y / 3) % 8];
    if (!grey) return c;
    // The grey level varies from pixel to pixel, while alpha still follows the colour blocks.
    const auto level = static_cast<unsigned char>((x * 7 + y * 11) % 256);
    return {level, level, level, c.a};
}

// Writes `kind` of the painted picture to `path`.
void writePngOfKind(const std::string& path, const PngKind& kind) {
    constexpr int kWide = 37, kHigh = 23;
    // PNG colour types are bit flags. The palette type carries the colour bit too, so it is not
    // taken for grey.
    const bool grey = !(kind.colours & PNG_COLOR_MASK_COLOR);
    const bool alpha = kind.colours & PNG_COLOR_MASK_ALPHA;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kWide, kHigh, kind.depth, kind.colours,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<Color4B> palette;
    if (kind.colours == PNG_COLOR_TYPE_PALETTE) {
        // Along row 0, x = 0, 5, ... 35 falls in blocks 0 to 7, so entry i is colour i and the
        // search for each pixel's index below always finds a match.
        for (int i = 0; i < 8; ++i) palette.push_back(paintedPixel(i * 5, 0, false));
        png_color colours[8];
        png_byte alphas[8];
        for (int i = 0; i < 8; ++i) {
            colours[i] = {palette[static_cast<std::size_t>(i)].r, palette[static_cast<std::size_t>(i)].g, palette[static_cast<std::size_t>(i)].b};
            alphas[i] = palette[static_cast<std::size_t>(i)].a;
        }
        png_set_PLTE(png, info, colours, 8);
        png_set_tRNS(png, info, alphas, 8, nullptr);
    }
    // The corner pixel is opaque red (255, 0, 0), so in the keyed kind every red pixel reads back
    // as transparent.
    const Color4B key = paintedPixel(0, 0, false);
    if (kind.keyed) {
        png_color_16 colour{0, key.r, key.g, key.b, 0};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // Palette and transparency must be set before this call, because their chunks go into the file
    // ahead of the image data.
    png_write_info(png, info);
    // Samples per pixel: one for a palette index, otherwise one or three, plus one for alpha.
    // 16-bit RGBA therefore takes 4 * 2 = 8 bytes a pixel.
    const int channels = kind.colours == PNG_COLOR_TYPE_PALETTE ? 1 : (grey ? 1 : 3) + (alpha ? 1 : 0);
    const int bytes = kind.depth == 16 ? 2 : 1;
    // Sized at whole bytes per sample, which leaves room to spare for 2-bit grey: 37 bytes a row,
    // of which 10 are filled.
    std::vector<std::vector<png_byte>> rows(kHigh, std::vector<png_byte>(static_cast<std::size_t>(kWide * channels * bytes)));
    for (int y = 0; y < kHigh; ++y) {
        std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
        png_byte* out = row.data();
        const auto put = [&](int value) {
            // Repeating the byte makes the sample value * 257, which returns to the same 8 bits
            // whether a reader scales it or drops the low byte.
            if (bytes == 2) *out++ = static_cast<png_byte>(value);  // 16 bits: the same byte twice
            *out++ = static_cast<png_byte>(value);
        };
        for (int x = 0; x < kWide; ++x) {
            const Color4B c = paintedPixel(x, y, grey);
            if (kind.colours == PNG_COLOR_TYPE_PALETTE) {
                put(static_cast<int>(std::find(palette.begin(), palette.end(), c) - palette.begin()));
                continue;
            }
            if (grey && kind.depth < 8) {
                // Packed: the highest bits of each grey, most significant first.
                const int shift = 8 - kind.depth * (x % (8 / kind.depth) + 1);
                // At 2 bits four pixels share a byte, at shifts 6, 4, 2 and 0; x = 5 is the second
                // of its byte and goes to shift 4. The byte is cleared at its first pixel because
                // the others are or-ed in.
                if (x % (8 / kind.depth) == 0) *out = 0;
                *out |= static_cast<png_byte>((c.r >> (8 - kind.depth)) << shift);
                // Moves on after the last pixel of a byte or of the row: with 37 pixels, the tenth
                // byte holds just one.
                if (x % (8 / kind.depth) == 8 / kind.depth - 1 || x == kWide - 1) ++out;
                continue;
            }
            if (grey) put(c.r);
            else for (const unsigned char v : {c.r, c.g, c.b}) put(v);
            if (alpha) put(c.a);
        }
    }
    // libpng takes the rows as pointers and makes the interlacing passes over them itself, so
    // interlaced kinds need no separate path.
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class DecodeJobTest : public ::testing::Test {
protected:
    void SetUp() override { prepareImageDecoding(); }

    // The size is what the caller expects of the file; a picture of another size makes the job
    // fail.
    static std::shared_ptr<DecodeJob> job(const std::string& path, int wide, int high) {
        return std::make_shared<DecodeJob>(path, wide, high);
    }

    test::ResourceFolder folder;
};

TEST_F(DecodeJobTest, EveryKindOfFileComesOutAsTheImageLibraryReadsIt) {
    // Streamed PNGs of every colour layout, and what is read whole: an interlaced PNG, a JPEG.
    const PngKind kinds[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"keyed", PNG_COLOR_TYPE_RGB, 8, false, true}, {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},             {"grey2", PNG_COLOR_TYPE_GRAY, 2},
        {"greyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16}, {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    std::vector<std::string> paths;
    for (const PngKind& kind : kinds) {
        paths.push_back(folder / (std::string(kind.name) + ".png"));
        writePngOfKind(paths.back(), kind);
    }
    const auto painted = test::paintRGBA(37, 23, [](int x, int y) { return paintedPixel(x, y, false); });
    // The surface borrows the painted bytes without copying them, so they have to outlive it. The
    // cast is there because SDL takes a non-const pointer.
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(painted.data()), 37, 23, 32, 37 * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
    paths.push_back(folder / "photo.jpg");
    ASSERT_EQ(IMG_SaveJPG(photo, paths.back().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(photo);

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Gathered gathered(37);
        std::string error;
        ASSERT_TRUE(job(path, 37, 23)->deliver(gathered.taker(), true, error));
        EXPECT_EQ(error, "");
        EXPECT_EQ(gathered.tops, std::vector<int>{0}) << "a small picture is one band";
        // Compared with the library's reading and not with the painted colours, since JPEG is
        // lossy and 2-bit grey keeps only the top bits.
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
    // 1100 rows split into 512, 512 and 76.
    EXPECT_EQ(gathered.tops, (std::vector<int>{0, 512, 1024}));
    // Green and blue hold the low and high bytes of the row number, so row 600 (88, 2) differs
    // from row 88 (88, 0) and swapped bands would show.
    EXPECT_TRUE(gathered.rgba == test::paintRGBA(256, 1100, paint));
}

TEST_F(DecodeJobTest, AWorkerGoesOnlySoFarAheadOfTheMainThread) {
    const std::string path = test::writePng(folder / "tall.png", 256, 2600, test::solid(test::kBlue));
    const auto decoding = job(path, 256, 2600);
    decoding->run();  // as a worker would: it leaves the job with kBandsAhead bands waiting
    Gathered gathered(256);
    std::string error;
    // False, because the picture needs six bands and the job stopped with fewer waiting.
    EXPECT_FALSE(decoding->deliver(gathered.taker(), false, error));
    EXPECT_EQ(gathered.tops.size(), DecodeJob::kBandsAhead);
    // Taking them sent the job back to the workers; waiting gets the rest, whoever decodes it.
    ASSERT_TRUE(decoding->deliver(gathered.taker(), true, error)) << error;
    // The last band has 2600 - 2560 = 40 rows. The tops from the first delivery are still in the
    // list, so it also shows that no band came twice.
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
    // A finished job keeps answering true, but its band was already handed over and does not come
    // again.
    EXPECT_TRUE(decoding->deliver(gathered.taker(), false, error));
    EXPECT_EQ(gathered.tops.size(), 1u);
}

TEST_F(DecodeJobTest, PicturesDecodedOnTheWorkersArriveWholeAsTheFramesTakeThem) {
    // Several large pictures at once, taken a few bands a frame without waiting: each comes
    // out whole and in order, however the workers share them out.
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    // One collector per picture, made up front: each delivery's callback points into this vector,
    // which is not resized afterwards.
    std::vector<Gathered> gathered(6, Gathered(300));
    std::vector<test::Paint> paints;
    for (int i = 0; i < 6; ++i) {
        paints.push_back([i](int x, int y) { return Color4B{static_cast<unsigned char>(x + i), static_cast<unsigned char>(y), static_cast<unsigned char>(i * 40), 255}; });
        jobs.push_back(job(test::writePng(folder / ("picture" + std::to_string(i) + ".png"), 300, 1700, paints[i]), 300, 1700));
        jobs.back()->schedule();
    }
    std::vector<bool> done(jobs.size(), false);
    // Bounds the polling, so a job that never finishes fails the assertion below instead of
    // looping forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (bool all = false; !all && std::chrono::steady_clock::now() < deadline;) {
        all = true;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            std::string error;
            // A job that is done is not asked again; the loop ends after a pass in which every job
            // is done.
            if (!done[i]) done[i] = jobs[i]->deliver(gathered[i].taker(), false, error);
            EXPECT_EQ(error, "");
            all = all && done[i];
        }
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(done[i]) << i;
        // The picture's number is mixed into red and blue, so a band delivered to the wrong
        // picture would differ.
        EXPECT_TRUE(gathered[i].rgba == test::paintRGBA(300, 1700, paints[i])) << i;
    }
}

TEST_F(DecodeJobTest, AFileThatDoesNotDecodeSaysWhy) {
    // Damaged inside its data, of another size than declared, not a picture at all.
    const std::string whole = bytesOf(test::writePng(folder / "whole.png", 64, 64, [](int x, int y) {
        return Color4B{static_cast<unsigned char>(x * 3), static_cast<unsigned char>(y * 5), static_cast<unsigned char>(x ^ y), 255};
    }));
    std::string damaged = whole;
    // Overwrites 40 bytes of compressed data, starting 20 bytes after the tag. The header stays
    // intact, so the size still reads 64 by 64 and the failure comes only during decoding. The tag
    // is not overwritten either, so the repeated search keeps finding the same place.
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
        // Decoded once by the waiting thread and once by an earlier run, whose error must be kept
        // until someone asks for it.
        for (const bool onAWorker : {false, true}) {
            const auto decoding = job(folder / c.name, c.wide, c.high);
            if (onAWorker) decoding->run();
            Gathered gathered(c.wide);
            std::string error;
            // A failure ends the job as well, so the result is true and only the error text marks
            // it.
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
    // A worker that picks the job up after the cancel must add nothing.
    decoding->run();
    Gathered gathered(256);
    std::string error;
    // The bands left waiting by the first run are withheld too, and even a waiting delivery
    // returns instead of blocking.
    EXPECT_TRUE(decoding->deliver(gathered.taker(), true, error));
    EXPECT_TRUE(gathered.tops.empty());
}

// A fork made while the workers decode (a test launching the game in a child, say): the child
// has none of their threads, yet every picture it waits for comes whole, fork after fork, from
// a job a worker had at the moment of the fork or from one of its own.
TEST_F(DecodeJobTest, AChildForkedWhileTheWorkersDecodeGetsEveryPictureWhole) {
    const test::Paint paint = [](int x, int y) { return Color4B{static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7, 255}; };
    const std::string path = test::writePng(folder / "large.png", 512, 2048, paint);
    // Computed once before forking, so each child inherits the bytes it compares with.
    const std::vector<unsigned char> expected = test::paintRGBA(512, 2048, paint);
    for (int fork = 0; fork < 8; ++fork) {
        std::vector<std::shared_ptr<DecodeJob>> jobs;
        for (int i = 0; i < 4; ++i) {
            jobs.push_back(job(path, 512, 2048));
            jobs.back()->schedule();
        }
        // Now and then the fork comes in the middle of a band.
        std::this_thread::sleep_for(std::chrono::milliseconds(fork % 4));
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);  // a child stuck waiting for a worker it does not have dies
            // A gtest failure recorded in the child would not reach the parent, so the outcome is
            // gathered in one flag and sent back as the exit status.
            bool whole = true;
            for (const auto& decoding : jobs) {
                Gathered gathered(512);
                std::string error;
                whole = whole && decoding->deliver(gathered.taker(), true, error) && error.empty() && gathered.rgba == expected;
            }
            // Besides the four inherited jobs, one made after the fork has to decode in a process
            // that has no workers from before.
            Gathered fresh(512);
            std::string error;
            whole = whole && job(path, 512, 2048)->deliver(fresh.taker(), true, error) && fresh.rgba == expected;
            // Ends the child without static destructors or gtest's own reporting. Returning from
            // the test instead would destroy the fixture and remove the folder the parent still
            // reads from.
            std::_Exit(whole ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by the alarm was killed by a signal and did not exit, which is how the
        // message tells a hang from a wrong picture.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "fork " << fork << ": " << (WIFSIGNALED(status) ? "the child hung" : "a picture came out wrong");
        // The child worked on its own copy of memory, so the parent's jobs may still be decoding;
        // cancelling them keeps them from running on into the next round.
        for (const auto& decoding : jobs) decoding->cancel();
    }
}

}  // namespace
}  // namespace ink
