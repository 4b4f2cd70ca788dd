/*
 * Draws one tinted square over a solid ground through the headless stage and reads the pixels
 * back. The test runs once per BlendCase, taking its blend from the case and checking one pixel in
 * the square and one outside it. The table at the end supplies the cases and their names.
 */
#include "engine/backends/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace ink {
namespace {

// The text in what becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct BlendCase {
    const char* what;
    BlendFunc blend;
    Color4B expected;  // a (255, 128, 255) square over a (0, 100, 0) ground
};

void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.what; }

class SdlRenderDeviceBlending : public test::HeadlessStage, public ::testing::WithParamInterface<BlendCase> {};

// The software renderer has no custom modes: what it cannot do exactly it does nearest.
TEST_P(SdlRenderDeviceBlending, DrawsEachBlendAsSdlCanNearest) {
    scene->addChild(LayerColor::create({0, 100, 0, 255}, 480, 320));
    const auto white = test::paintRGBA(8, 8, test::solid({255, 255, 255, 255}));
    Sprite* square = Sprite::createWithTexture(TextureCache::shared().addRGBA("white", white.data(), 8, 8));
    square->setScale(10);
    square->setPosition(240, 160);
    square->setColor({255, 128, 255});
    square->setBlendFunc(GetParam().blend);
    scene->addChild(square);
    drawFrame();
    const Color4B seen = colorAt({240, 160});
    EXPECT_TRUE(test::near(seen, GetParam().expected)) << GetParam().what << ": " << ::testing::PrintToString(seen);
    EXPECT_EQ(colorAt({10, 10}), Color4B({0, 100, 0, 255})) << GetParam().what;
}

// Additive sums the channels, so green is 100 + 128 = 228. Multiply scales the ground by the
// square, so green is 128 * 100 / 255, about 50. The square is opaque, so the premultiplied
// factors give the same colour as alpha, and unknown factors are expected to draw like alpha too.
INSTANTIATE_TEST_SUITE_P(
    Modes, SdlRenderDeviceBlending,
    ::testing::Values(BlendCase{"Alpha", BlendFunc::alpha(), {255, 128, 255, 255}},
                      BlendCase{"Additive", BlendFunc::additive(), {255, 228, 255, 255}},
                      BlendCase{"Premultiplied", {kBlendOne, kBlendOneMinusSrcAlpha}, {255, 128, 255, 255}},
                      BlendCase{"Multiply", {kBlendDstColor, kBlendZero}, {0, 50, 0, 255}},
                      BlendCase{"UnknownFactors", {0x1234, 0x4321}, {255, 128, 255, 255}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ink
