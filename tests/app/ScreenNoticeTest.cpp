/*
 * Follows one notice through its life: asked for before a scene exists, shown once one runs,
 * carried over to the next scene, faded and removed. The notice is reached through static calls on
 * ScreenNotice, so the fixture dismisses it after each test, and time passes only through
 * frames().
 */
#include "platform/launch/ScreenNotice.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "support/EngineFixture.h"

namespace {

class ScreenNoticeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
    }
    // The notice goes first, while the engine set up by the base fixture is still there.
    void TearDown() override {
        ScreenNotice::dismiss();
        EngineFixture::TearDown();
        ink::FileUtils::shared().setResourceRoot("");
    }
};

TEST_F(ScreenNoticeTest, ShowsOverWhateverSceneRunsForAFewSecondsThenGoes) {
    // Told before any scene runs, as a failed save at launch is.
    ScreenNotice::show("Could not save: No space left on device");
    ink::Scene* first = runScene();
    ink::LabelBMFont* label = ScreenNotice::label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Could not save: No space left on device");
    EXPECT_TRUE(label->hasFont()) << "the game's own bitmap face";
    frames(1);
    ink::Node* strip = label->getParent();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), first);
    EXPECT_GT(strip->getZOrder(), 1000) << "above popups";
    EXPECT_LT(strip->getPositionY(), 100) << "low, clear of every screen's title";

    // The strip pointer is kept across the change of scene: the same node has to move to the new
    // parent, not a fresh copy.
    ink::Scene* second = ink::Scene::create();
    ink::Director::shared().replaceScene(second);
    frames(2);
    EXPECT_EQ(strip->getParent(), second) << "it follows the running scene";

    // The three frames run above count towards kSeconds, so this stops about five frames short of
    // the end, and the eight that follow pass it. After those the strip is no longer touched, only
    // label() and the scene's children.
    frames(static_cast<int>(ScreenNotice::kSeconds / kFrame) - 8);
    ASSERT_NE(ScreenNotice::label(), nullptr);
    EXPECT_LT(strip->getOpacity(), 255) << "fading out";
    frames(8);
    EXPECT_EQ(ScreenNotice::label(), nullptr);
    EXPECT_TRUE(second->getChildren().empty());
}

}  // namespace
