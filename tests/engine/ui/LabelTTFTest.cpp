/*
 * Checks how a text label finds its font file, renders its string into a texture, measures and
 * wraps it, tints and outlines it, and gives its textures up. The fixture copies a system font
 * into a temporary resource folder as the fallback, and a test that needs another face installs it
 * before creating the label. Results are read in three ways: from the label's getters, from the
 * batches it hands to a recording device, and from pixels of a frame drawn with the label in the
 * scene. The shared caches are emptied after each test, so no font carries over.
 */
#include "engine/ui/LabelTTF.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/HeadlessStage.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

// Has to exist on the machine running the tests: copy_file throws when its source is missing,
// which fails the whole fixture.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr const char* kSystemSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTTFTest : public test::HeadlessStage {
protected:
    // The members are built before this body runs, so the resource folder is already there to copy
    // into.
    LabelTTFTest() { install(kSystemFont, "fonts/fallback.ttf"); }

    // `name` is relative to the resource folder. The parent directory is made first because
    // copy_file does not create one, and a name can be installed only once per test, since copying
    // onto an existing file throws.
    void install(const char* systemFont, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(resources / name).parent_path());
        std::filesystem::copy_file(systemFont, resources / name);
    }

    // Destroyed before the HeadlessStage base, so the caches are purged while the stage still
    // exists.
    test::UiResources resources;
};

TEST_F(LabelTTFTest, FallsBackToTheBundledFontWhenTheNamedOneIsMissing) {
    for (const char* name : {"AmericanTypewriter-Bold", "Futura-CondensedExtraBold"}) {
        LabelTTF* label = LabelTTF::create("100", name, 18);
        EXPECT_EQ(label->getFontFile(), resources / "fonts/fallback.ttf") << name;
        ASSERT_NE(label->getTexture(), nullptr);
        // Rendered at two pixels per point.
        EXPECT_EQ(label->getContentSize().height * 2, static_cast<float>(label->getTexture()->pixelsHigh()));
        // At 18 points a single line should stay between 18 and 30 points high, a texture of 36 to
        // 60 pixels.
        EXPECT_GT(label->getContentSize().height, 18);
        EXPECT_LT(label->getContentSize().height, 30);
        EXPECT_GT(label->getContentSize().width, 15);
    }
    // The warning names the file the font name was mapped to, not the name the label was asked
    // for.
    EXPECT_TRUE(LogBuffer::contains("fonts/display-bold.otf\" is not available, using the fallback font"));
}

TEST_F(LabelTTFTest, UsesTheNamedFontWhenItIsThere) {
    install(kSystemSerif, "fonts/Serif.ttf");
    LabelTTF* label = LabelTTF::create("30", "Serif", 20);
    EXPECT_EQ(label->getFontFile(), resources / "fonts/Serif.ttf");
}

// The phone system fonts the screens name are drawn in the game's own display face; names
// nobody mapped still come to the fallback.
TEST_F(LabelTTFTest, SystemFontNamesFindTheGamesDisplayFace) {
    // Only the path is compared, so a TrueType file under an .otf name will do.
    install(kSystemSerif, "fonts/display-bold.otf");
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"AmericanTypewriter-Bold", "fonts/display-bold.otf"},
        {"Futura-CondensedExtraBold", "fonts/display-bold.otf"},
        {"Helvetica", "fonts/fallback.ttf"},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelTTF::create("7", c.name, 16)->getFontFile(), resources / c.file) << c.name;
}

TEST_F(LabelTTFTest, RendersAgainOnSetStringAndBreaksLines) {
    LabelTTF* label = LabelTTF::create("1", "AmericanTypewriter-Bold", 18);
    const Size one = label->getContentSize();
    label->setString("100000");
    // Six digits against one; the factor of three leaves room for padding that does not grow with
    // the text.
    EXPECT_GT(label->getContentSize().width, one.width * 3);
    EXPECT_EQ(label->getContentSize().height, one.height);
    label->setString("1\n2\n3");
    EXPECT_GT(label->getContentSize().height, one.height * 2.5f);
    label->setString("");
    // An empty string leaves no texture at all, so the size falls to zero and nothing is batched.
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_TRUE(test::drawnBy(label).batches.empty());
}

TEST_F(LabelTTFTest, WrapsWordsInsideGivenDimensions) {
    const std::string text = "Are you sure you want to quit the game?";
    LabelTTF* line = LabelTTF::create(text, "AmericanTypewriter-Bold", 12);
    // A height of 0 leaves the height open: the width stays at 80 and the label grows downwards
    // with its lines.
    LabelTTF* wrapped = LabelTTF::create(text, "AmericanTypewriter-Bold", 12, Size(80, 0), TextAlignment::Center);
    // Without this the text might fit on one line and the wrapping checks would prove nothing.
    ASSERT_GT(line->getContentSize().width, 80);
    EXPECT_EQ(wrapped->getContentSize().width, 80);
    EXPECT_GT(wrapped->getContentSize().height, line->getContentSize().height * 2.5f);

    // With both dimensions given, the label keeps exactly that box, however many lines the text
    // needs.
    LabelTTF* boxed = LabelTTF::create(text, "AmericanTypewriter-Bold", 12, Size(80, 20), TextAlignment::Right);
    EXPECT_EQ(boxed->getContentSize(), Size(80, 20));
}

TEST_F(LabelTTFTest, DrawsItsTextTintedByItsColour) {
    LabelTTF* label = LabelTTF::create("\xE2\x96\x88", "AmericanTypewriter-Bold", 60);  // a full block
    label->setColor({255, 0, 0});
    label->setPosition(240, 160);
    scene->addChild(label);
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt({240, 160}), test::kRed));
    EXPECT_TRUE(test::looksLike(colorAt({100, 160}), test::kBlack));
}

// An edged label: white letters, a band of the edge's colour around them, the label wider by
// the edge on every side. (The label's colour tints both: a dark edge stays dark.)
TEST_F(LabelTTFTest, AnEdgeDrawsABandAroundTheLetters) {
    LabelTTF* label = LabelTTF::create("\xE2\x96\x88", "AmericanTypewriter-Bold", 60);  // a full block
    const Size plain = label->getContentSize();
    label->enableOutline({0, 0, 255}, 4);
    // Four points on both sides add eight to each dimension: 40 x 70 would become 48 x 78.
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 8, plain.height + 8));
    // Anchored at its left edge, the label starts at x = 200, so a scan to the right from there
    // crosses the band before the letters.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(200, 160);
    scene->addChild(label);
    drawFrame();
    float blockLeft = 200;
    const auto white = [this](float x) {
        const Color4B c = colorAt({x, 160});
        return c.r > 200 && c.g > 200 && c.b > 200;
    };
    while (blockLeft < 260 && !white(blockLeft)) blockLeft += 0.5f;
    ASSERT_LT(blockLeft, 260) << "the letters";
    // Two points left of the first white pixel is the middle of the four-point band.
    EXPECT_TRUE(test::looksLike(colorAt({blockLeft - 2, 160}), test::kBlue)) << "the edge just left of them";
    label->enableOutline({0, 0, 255}, 0);
    EXPECT_EQ(label->getContentSize(), plain) << "taken away again";
}

TEST_F(LabelTTFTest, WithoutAnyFontItLogsAndDrawsNothing) {
    // The fallback is the only font the fixture installs, so nothing is left to render with.
    std::filesystem::remove(resources / "fonts/fallback.ttf");
    LabelTTF* label = LabelTTF::create("100", "NoSuchFont", 18);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFile(), "");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(LogBuffer::contains("fonts/fallback.ttf\" is not available"));
    // Changing the text of a label without a font must be harmless too, and still draw nothing.
    label->setString("200");
    EXPECT_TRUE(test::drawnBy(label).batches.empty());
}

TEST_F(LabelTTFTest, LetsGoOfEachPictureItReplacesAndOfTheLastOneWhenItGoes) {
    LabelTTF* label = LabelTTF::create("1", "AmericanTypewriter-Bold", 18);
    // Keeps the label alive through the first drain, which drops the pool's own hold on it.
    label->retain();
    const RefPtr<Texture2D> first = label->getTexture();
    label->setString("2");
    // References still waiting in the pool would be counted below, so they are let go first.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(first->referenceCount(), 1u);  // neither the label nor the cache holds it
    const RefPtr<Texture2D> second = label->getTexture();
    // Gives back the retain above, the last hold on the label, so its texture should go with it.
    label->release();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(second->referenceCount(), 1u);
}

}  // namespace
}  // namespace ink
