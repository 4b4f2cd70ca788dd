#pragma once
// A stage for items to lie on: the script runner's stand-in stage (with its hero and object
// batches) in a running scene, the generated item and prop frames, and the generated particle
// file and fonts on the search path.

#include <string>
#include <vector>

#include "base/SoundManager.h"
#include "combat/Stickman.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "script/ScriptFixture.h"

class ItemsFixture : public ScriptFixture {
protected:
    static constexpr ink::Point kGround{200, 40};

    void SetUp() override {
        ScriptFixture::SetUp();
        searchPaths_ = ink::FileUtils::shared().getSearchPaths();
        ink::FileUtils::shared().addSearchPath(STICKBRAWL_RESOURCES_DIR);
        ASSERT_NE(loadEvents(""), nullptr);
        // After the stage: loading it empties the frame cache.
        for (const char* sheet : {"/images/objects.plist", "/images/background6.plist"})
            ink::SpriteFrameCache::shared().addSpriteFramesWithFile(STICKBRAWL_RESOURCES_DIR + std::string(sheet));
        runScene()->addChild(stage_.layer);
        hero()->setMaxHp(100);
        hero()->setHP(50);
        SoundManager::sharedInstance().play();
    }

    void TearDown() override {
        ink::FileUtils::shared().setSearchPaths(searchPaths_);
        ScriptFixture::TearDown();
    }

    Stickman* hero() const { return runner_->getHero(); }
    ink::Node* foreground() const { return runner_->getBatchNodeWithKey("fgObject"); }

    // `object` on the stage, in front, resting at `at`.
    template <class T>
    T* put(T* object, ink::Point at = kGround) {
        EXPECT_NE(object, nullptr);
        if (!object) return nullptr;
        object->setObjPosition(at);
        object->setGrounded(true);
        object->setStageServices(runner_.get());
        foreground()->addChild(object);
        stage_.objects.emplace_back(object);
        return object;
    }

    static bool onStage(const ink::Node* node) { return node->getParent() != nullptr; }

    static bool soundQueued(const std::string& name) { return SoundManager::sharedInstance().getQueue().contains(name); }

    static bool shows(const ink::Sprite& sprite, const std::string& frameName) {
        return sprite.isFrameDisplayed(ink::SpriteFrameCache::shared().spriteFrameByName(frameName));
    }

private:
    std::vector<std::string> searchPaths_;
};
