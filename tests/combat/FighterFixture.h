/*
 * Sets up the engine's shared caches before a test and empties them afterwards, keeping a list of
 * the characters built in between. A test calls makeFighter and then play, which passes the same
 * 0.01 s to the action manager and to each listed character. SetUp has to run first, because
 * makeFighter looks up by name a sprite frame registered there. TearDown walks the same list to
 * give back the reference that makeFighter took.
 */
#pragma once
// Characters built from the fixture movement and combination files, on the running tree, with
// a clock the test drives: actions and character steps advance together.

#include <gtest/gtest.h>

#include <vector>

#include "combat/ActionsRepository.h"
#include "combat/Character.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

class FighterFixture : public ::testing::Test {
protected:
    static constexpr float kBodyWidth = 40;
    static constexpr float kBodyHeight = 80;

    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_TEST_DATA_DIR "/fixtures");
        ink::FileUtils::shared().setSearchPaths({""});
        ActionsRepository::sharedInstance()->reset();
        const std::vector<unsigned char> pixels(4 * 100 * 200, 255);
        ink::Texture2D* texture = ink::TextureCache::shared().addRGBA("fighterSheet", pixels.data(), 100, 200);
        // The frames widen by 2 each, from 40 for fighter0.png to 46 for fighter3.png, so no two
        // of them have the same rectangle.
        for (int i = 0; i < 4; ++i)
            ink::SpriteFrameCache::shared().addSpriteFrame(
                ink::SpriteFrame::create(texture, ink::Rect(0, 0, kBodyWidth + 2.0f * i, kBodyHeight)),
                "fighter" + std::to_string(i) + ".png");
    }

    void TearDown() override {
        // Fighters are released before the pool is drained, and both come before the repository
        // and the frame cache are emptied.
        for (Character* fighter : fighters_) {
            fighter->onExit();
            fighter->stopAllActions();
            fighter->release();
        }
        ink::AutoreleasePool::shared().drain();
        ActionsRepository::sharedInstance()->reset();
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ink::FileUtils::shared().setResourceRoot("");
        ink::LogBuffer::setEchoToStderr(true);
    }

    static std::string fixturePath(const std::string& name) {
        return ink::FileUtils::shared().fullPathForFilename(name);
    }

    // A character set up as a class's factory would: reference frame, movements, combos.
    template <class Fighter = Character>
    Fighter* makeFighter(const std::string& movements = "fighterMovements.xml",
                         const std::string& combinations = "fighterCombinations.xml") {
        auto* fighter = ink::createAutoreleased<Fighter>();
        // Balanced by the release in TearDown. Without it a pool drain in the middle of a test
        // could free the fighter while the list still points at it.
        fighter->retain();
        fighters_.push_back(fighter);
        fighter->onEnter();
        fighter->setDefaultSpriteFrame(ink::SpriteFrameCache::shared().spriteFrameByName("fighter0.png"));
        fighter->setDisplayFrame(fighter->getDefaultSpriteFrame());
        fighter->setAnchorPoint({0, 0});
        fighter->makeActionWithXMLFile(fixturePath(movements));
        fighter->loadCombination(fixturePath(combinations));
        fighter->setDefaultWalkSpeed(200);
        fighter->setDownTime(1.0f);
        fighter->setHP(100);
        fighter->setMaxHp(100);
        fighter->setObjPosition({100, 50});
        // Called last, so the movements are already loaded when the fighter takes up "standing".
        fighter->backToDefaultState();
        return fighter;
    }

    // Frames of 1/100 s: actions first, then each character's step, as a stage frame does.
    void play(float seconds) {
        // Adding a half rounds to the nearest frame: 0.19 s gives 19 frames even if the float
        // product falls just under 19.
        const int frames = static_cast<int>(seconds * 100 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            ink::Director::shared().getActionManager().update(0.01f);
            for (Character* fighter : fighters_) fighter->step(0.01f);
        }
    }

private:
    std::vector<Character*> fighters_;
};
