// The opening and the ending played through: their timelines and captions, the credits, "SKIP"
// (and the Back key) fading the music out in steps, and where each leads. Screenshots of both
// mid-way go to the build's "screenshots" folder.

#include <gtest/gtest.h>

#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "screens/EndingScene.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/ScreenPlaythrough.h"

namespace {

bool titleRuns() { return runningLayer<MainMenu>() != nullptr; }
// Wherever the opening leads (the stage select), it has gone.
bool openingGone() { return ink::Director::shared().getRunningScene() && !runningLayer<OpeningScene>(); }

}  // namespace

class StoryScenesTest : public ScreenPlaythrough {
protected:
    template <class Story>
    Story* start() {
        launch(Story::scene);
        return runningLayer<Story>();
    }

    // The "SKIP" button of the running story.
    ink::Node* skipButton() const {
        for (ink::Node* child : runningLayer<StoryLayer>()->getChildren())
            if (auto* menu = dynamic_cast<ink::Menu*>(child)) return menu->getChildren().front();
        return nullptr;
    }
    std::string caption() const { return runningLayer<StoryLayer>()->getCaption()->getString(); }
    // Seconds of play until `done` holds; -1 when it does not within `limit` seconds.
    float secondsUntil(const std::function<bool()>& done, float limit) {
        const unsigned from = backend.currentFrame();
        if (!until(done, int(limit * kSecond))) return -1;
        return float(backend.currentFrame() - from) / kSecond;
    }
};

TEST_P(StoryScenesTest, OpeningTellsItsStoryThenFadesItsMusicOut) {
    ASSERT_NE(start<OpeningScene>(), nullptr);
    EXPECT_TRUE(audio->currentMusic().ends_with("sound/opening.mp3"));
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);

    const ink::Rect screen{0, 0, width(), 320};
    const std::pair<float, const char*> beats[] = {
        {0.5f, "Once there was a small city..."},
        {6, "One day,\nan evil came to the city. "},
        {15, "He has taken the city\nwith his evil force."},
        {19, "You, as a hero,\nmust rescue the city."},
    };
    float at = 0;
    for (const auto& [second, text] : beats) {
        frames(int((second - at) * kSecond));
        at = second;
        EXPECT_EQ(caption(), text) << "at " << second << " s";
        if (second == 15) {  // the evil city, the peaceful one just faded out
            screenshot(shotName("opening"));
            const ink::Rect box = runningLayer<StoryLayer>()->getCaption()->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0);
            EXPECT_LE(box.getMaxX(), width());
            EXPECT_TRUE(screen.containsPoint(worldCentre(*skipButton())));
        }
    }
    // The story lasts 22 s, then six steps of 0.1 s take the music from 0.6 to silence.
    const float left = secondsUntil(openingGone, 5);
    EXPECT_GT(at + left, 22.4f);
    EXPECT_LT(at + left, 23);
    EXPECT_TRUE(audio->currentMusic().ends_with("sound/main.mp3")) << "the story's music stopped";
}

TEST_P(StoryScenesTest, SkipOrBackFadesTheMusicOutWhileThePicturesGoOn) {
    for (const bool withBackKey : {false, true}) {
        SCOPED_TRACE(withBackKey ? "Back key" : "SKIP");
        ASSERT_NE(start<OpeningScene>(), nullptr);
        frames(2 * kSecond);
        if (withBackKey) pressBack();
        else tapOn(*skipButton());
        frames(2);
        EXPECT_NEAR(musicVolume(), 0.5f, 1e-4);
        EXPECT_EQ(caption(), "Once there was a small city...") << "the story goes on meanwhile";

        // A second press takes one step at once; the steps still come one every 0.1 s.
        tapOn(*skipButton());
        frame();
        EXPECT_NEAR(musicVolume(), 0.4f, 1e-4);
        const float left = secondsUntil(openingGone, 2);
        EXPECT_GT(left, 0.3f);
        EXPECT_LT(left, 0.55f);
        ink::Director::shared().reset();
        app.setFirstScene({});
    }
}

TEST_P(StoryScenesTest, SkipIsAButtonAClickNearTheWordStillHits) {
    DataManager::sharedManager()->setMusicVolume(0);
    ASSERT_NE(start<OpeningScene>(), nullptr);
    frames(kSecond);
    const ink::Rect box = ink::worldFrameOf(*skipButton());
    EXPECT_GE(box.size.width, 60) << "a button, not a bare word";
    EXPECT_GE(box.size.height, 30);
    EXPECT_LE(box.getMaxX(), width());
    EXPECT_LE(box.getMaxY(), 320);
    tapScreen({box.getMinX() + 8, box.getMaxY() - 4});  // just over the word, at the button's edge
    frame();
    EXPECT_TRUE(openingGone());
}

TEST_P(StoryScenesTest, SkipWithTheMusicOffLeavesAtOnce) {
    DataManager::sharedManager()->setMusicVolume(0);
    ASSERT_NE(start<OpeningScene>(), nullptr);
    frames(kSecond);
    tapOn(*skipButton());
    frame();
    EXPECT_TRUE(openingGone());
}

TEST_P(StoryScenesTest, EndingRollsTheCreditsAndReturnsToTheTitle) {
    EndingScene* ending = start<EndingScene>();
    ASSERT_NE(ending, nullptr);
    EXPECT_TRUE(audio->currentMusic().ends_with("sound/ending.mp3"));
    frames(3 * kSecond);
    EXPECT_EQ(caption(), "Finally you defeated the evil.");
    frames(4 * kSecond);
    EXPECT_EQ(caption(), "And you bring back\nthe peace to the city");
    EXPECT_EQ(ending->getCredits(), nullptr);

    // The credits start 10 s in and roll up from below the screen over 20 s.
    ASSERT_TRUE(until([&] { return ending->getCredits() != nullptr; }, 4 * kSecond));
    ink::LabelBMFont* credits = ending->getCredits();
    EXPECT_NE(credits->getString().find("THANK YOU FOR PLAYING!"), std::string::npos);
    EXPECT_LE(credits->getBoundingBox().getMaxY(), 1);
    frames(9 * kSecond);
    screenshot(shotName("ending"));
    const ink::Rect rolling = credits->getBoundingBox();
    EXPECT_GT(rolling.getMaxY(), 0);
    EXPECT_LT(rolling.getMinY(), 320);
    EXPECT_LE(rolling.getMaxX(), width());

    // Leaving starts 22 s after the credits, then the music fades in steps of 0.06 from 0.6.
    const float left = secondsUntil(titleRuns, 20);
    EXPECT_GT(9 + left, 22.8f);
    EXPECT_LT(9 + left, 23.3f);
}

INSTANTIATE_TEST_SUITE_P(BothWidths, StoryScenesTest, ::testing::Values(480.0f, 568.0f), widthName);
