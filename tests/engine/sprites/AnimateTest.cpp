/*
 * Steps an Animate by hand on one sprite and checks which frame shows, which index the Animation
 * records, and what happens at stop, on cloning and on reversal. The displayed index lives in the
 * Animation and not in the action, so actions that share an Animation write to the same index. An
 * index of -1 means that nothing has been shown. Frames are told apart by object identity, as
 * their pictures are all the same red.
 */
#include "engine/sprites/Animate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"
#include "engine/sprites/Sprite.h"

namespace ink {
namespace {

// Four frames, 0.25 s each, cut from one texture; the sprite starts on a fifth, "still".
class AnimateTest : public test::HeadlessStage {
protected:
    AnimateTest() {
        const auto pixels = test::paintRGBA(10, 2, test::solid(test::kRed));
        Texture2D* texture = TextureCache::shared().addRGBA("strip", pixels.data(), 10, 2);
        // At two pixels a point the 10 x 2 pixel texture is 5 x 1 points, which is just room for
        // five frames of one point each.
        for (int i = 0; i < 5; ++i) frames.push_back(SpriteFrame::create(texture, Rect(float(i), 0, 1, 1)));
        // `still` takes its own reference before the frame leaves the list, so the pop does not
        // destroy it.
        still = frames.back();
        frames.pop_back();
        animation = Animation::create(rawFrames(), 0.25f);
        sprite = Sprite::createWithSpriteFrame(still);
    }

    // Plain pointers for the calls that take them; the references stay with `frames`.
    std::vector<SpriteFrame*> rawFrames() const { return {frames.begin(), frames.end()}; }

    // The index of the frame the sprite shows, -1 for none of the four.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->getDisplayFrame() == frames[i]) return static_cast<int>(i);
        return -1;
    }

    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> still;
    RefPtr<Animation> animation;
    RefPtr<Sprite> sprite;
};

TEST_F(AnimateTest, ShowsFrameIAtIDelaysAndRecordsItsIndex) {
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    EXPECT_EQ(animation->getDisplayedFrameIndex(), -1);

    animate->startWithTarget(sprite);
    EXPECT_EQ(animation->getDisplayedFrameIndex(), -1);  // nothing shown until the first step
    struct Step {
        float dt;
        int frame;
    };
    // The elapsed times are 0, 0.125, 0.25, 0.55, 0.8 and 1.8 s. At exactly 0.25 s the next frame
    // already shows, and past the end the last frame stays.
    for (const Step& step : {Step{0, 0}, Step{0.125f, 0}, Step{0.125f, 1}, Step{0.3f, 2}, Step{0.25f, 3}, Step{1, 3}}) {
        animate->step(step.dt);
        EXPECT_EQ(shownFrame(), step.frame) << "after " << animate->getElapsed() << " s";
        EXPECT_EQ(animation->getDisplayedFrameIndex(), step.frame) << "after " << animate->getElapsed() << " s";
    }
    EXPECT_TRUE(animate->isDone());
}

TEST_F(AnimateTest, TheGameMayForgetTheIndexUntilTheNextFrameShows) {
    Animate* animate = Animate::create(animation);
    animate->startWithTarget(sprite);
    animate->step(0.3f);
    animation->setDisplayedFrameIndex(-1);
    animate->step(0.1f);  // still frame 1: nothing new is shown
    EXPECT_EQ(animation->getDisplayedFrameIndex(), -1);
    // At 0.6 s frame 2 becomes due, and showing a new frame is what writes the index again.
    animate->step(0.2f);
    EXPECT_EQ(animation->getDisplayedFrameIndex(), 2);
}

TEST_F(AnimateTest, AClonePlaysTheSameAnimation) {
    Animate* copy = Animate::create(animation)->clone();
    // The action is copied but the Animation is shared, so the index checked below is the one the
    // copy wrote.
    EXPECT_EQ(copy->getAnimation(), animation.get());
    copy->startWithTarget(sprite);
    copy->step(0.6f);
    EXPECT_EQ(animation->getDisplayedFrameIndex(), 2);
}

TEST_F(AnimateTest, ReversePlaysTheFramesBackwards) {
    Animate* backwards = Animate::create(animation)->reverse();
    // Reversing needs the frames in another order, so it makes an Animation of its own and leaves
    // this one as it was.
    EXPECT_NE(backwards->getAnimation(), animation.get());
    backwards->startWithTarget(sprite);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        // The step of 0 shows the first frame without using up time; each later step moves on by
        // exactly one delay.
        backwards->step(i == 0 ? 0 : 0.25f);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(animation->getDisplayedFrameIndex(), -1);  // the original played nothing
}

TEST_F(AnimateTest, PutsTheFirstPictureBackAtStopOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        // The first pass leaves frame 2 on the sprite. Without this reset the second pass would
        // take that for the original and put it back instead of `still`.
        sprite->setDisplayFrame(still);
        animation->setRestoreOriginalFrame(restore);
        Animate* animate = Animate::create(animation);
        animate->startWithTarget(sprite);
        animate->step(0.6f);
        animate->stop();
        EXPECT_EQ(sprite->getDisplayFrame() == still.get(), restore) << "restore " << restore;
    }
}

TEST_F(AnimateTest, ACopiedAnimationSharesFramesButHasShownNothing) {
    animation->setRestoreOriginalFrame(true);
    // A value other than -1, so that the clone's -1 proves the index was not copied.
    animation->setDisplayedFrameIndex(2);
    Animation* copy = animation->clone();
    EXPECT_NE(copy, animation.get());
    ASSERT_EQ(copy->getFrames().size(), 4u);
    // The same frame object, not an equal copy.
    EXPECT_EQ(copy->getFrames()[1], animation->getFrames()[1]);
    EXPECT_FLOAT_EQ(copy->getDelayPerUnit(), 0.25f);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_EQ(copy->getDisplayedFrameIndex(), -1);
}

TEST_F(AnimateTest, AMissingFrameKeepsItsPlaceAndThePreviousPicture) {
    std::vector<SpriteFrame*> withHole = rawFrames();
    withHole[1] = nullptr;
    Animate* animate = Animate::create(Animation::create(withHole, 0.25f));
    animate->startWithTarget(sprite);
    animate->step(0);
    animate->step(0.25f);
    EXPECT_EQ(shownFrame(), 0);
    // The hole uses up its quarter second and is recorded as index 1, though the sprite still
    // shows frame 0. The index can therefore differ from the picture on the sprite.
    EXPECT_EQ(animate->getAnimation()->getDisplayedFrameIndex(), 1);
    animate->step(0.25f);
    EXPECT_EQ(shownFrame(), 2);
}

TEST_F(AnimateTest, ASpriteMayDieWithARestoringAnimationOnIt) {
    animation->setRestoreOriginalFrame(true);
    // A separate sprite, because the fixture holds a reference to its own and would keep it alive
    // through the drain.
    Sprite* doomed = Sprite::createWithSpriteFrame(still);
    doomed->runAction(Animate::create(animation));
    AutoreleasePool::shared().drain();  // its only reference: the animation stops as it dies
    drawFrame();
    EXPECT_EQ(still->referenceCount(), 2u);  // ours and the sprite's: the animation let go
}

}  // namespace
}  // namespace ink
