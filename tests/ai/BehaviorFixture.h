#pragma once
// Bare characters standing on a line, enough for the trees to measure: a reference frame (its
// width is the body width), a position on the back edge, a facing, hit points and a status.
// The owners stand in the allies list, as the stage's enemy list holds them.

#include <gtest/gtest.h>

#include <vector>

#include "combat/Character.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrame.h"
#include "script/StageScene.h"

class BehaviorFixture : public ::testing::Test {
protected:
    static constexpr float kEnemyWidth = 40;
    static constexpr float kHeroWidth = 60;
    static constexpr float kHeight = 80;

    void SetUp() override {
        const std::vector<unsigned char> pixels(4 * 120 * 160, 255);
        texture_ = ink::TextureCache::shared().addRGBA("behaviorFighters", pixels.data(), 120, 160);
        hero_ = makeCharacter(kHeroWidth);
    }

    void TearDown() override {
        allies_.clear();
        hero_ = nullptr;
        ink::AutoreleasePool::shared().drain();
    }

    // A new enemy at the end of the allies list, facing right at x 0.
    Character* addEnemy(int hp = 100, int maxHp = 100) {
        Character* enemy = makeCharacter(kEnemyWidth);
        enemy->setHP(hp);
        enemy->setMaxHp(maxHp);
        allies_.emplace_back(enemy);
        return enemy;
    }

    // Node position on the back edge: the left edge facing right, the right edge facing left.
    static void place(Character* character, float x, bool facingLeft = false, float y = 0) {
        character->setFlipX(facingLeft);
        character->setAnchorPoint({facingLeft ? 1.0f : 0.0f, 0});
        character->setObjPosition({x, y});
    }

    // The hero `gap` points in front of an enemy facing right with its back edge at 0.
    void heroAhead(float gap, bool heroFacesLeft = false) {
        const float nearEdge = kEnemyWidth + gap;
        place(hero(), heroFacesLeft ? nearEdge + kHeroWidth : nearEdge, heroFacesLeft);
    }

    Character* hero() const { return hero_.get(); }
    GameObjectList allies_;

private:
    Character* makeCharacter(float width) {
        auto* character = ink::createAutoreleased<Character>();
        character->setDefaultSpriteFrame(ink::SpriteFrame::create(texture_, ink::Rect(0, 0, width, kHeight)));
        character->setDisplayFrame(character->getDefaultSpriteFrame());
        character->setStatus(STATUS_STANDING);
        place(character, 0);
        return character;
    }

    ink::Texture2D* texture_ = nullptr;
    ink::RefPtr<Character> hero_;
};
