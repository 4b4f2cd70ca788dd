// The stage's hit and level-up effects: the blood splash and the level-up glow.
#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "items/BloodEffect.h"
#include "stage/MagicalLight.h"
#include "support/EngineFixture.h"

namespace {

class GameSceneEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        // Every splash frame, each a texture of its own so the test can tell them apart.
        static const unsigned char pixel[4] = {255, 0, 0, 255};
        for (int look = 0; look < 3; ++look)
            for (int frame = 0; frame < BloodEffect::kFrameCount; ++frame) {
                const std::string name = BloodEffect::frameName(look, frame);
                ink::Texture2D* texture = ink::TextureCache::shared().addRGBA(name, pixel, 1, 1);
                ink::SpriteFrameCache::shared().addSpriteFrame(ink::SpriteFrame::create(texture, {0, 0, 1, 1}), name);
            }
    }

    void TearDown() override {
        EngineFixture::TearDown();
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ink::TextureCache::shared().removeAllTextures();
    }

    // The look (0 a, 1 c, 2 d) a splash shows once it has started.
    int lookOf(const BloodEffect* splash) const {
        for (int look = 0; look < 3; ++look)
            if (splash->isFrameDisplayed(ink::SpriteFrameCache::shared().spriteFrameByName(BloodEffect::frameName(look, 0))))
                return look;
        return -1;
    }

    ink::Scene* scene = nullptr;
};

}  // namespace

TEST_F(GameSceneEffectsTest, SplashesTakeTurnsCThenDThenA) {
    int looks[4];
    for (int& look : looks) {
        BloodEffect* splash = BloodEffect::create();
        scene->addChild(splash);
        frames(1, 0);
        look = lookOf(splash);
    }
    // Process-wide turns: wherever the cycle stands, c follows a, d follows c, a follows d.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(looks[i], (looks[i - 1] + 1) % 3) << "splash " << i;
    EXPECT_EQ(BloodEffect::frameName(1, 5), "blood_c_0005.png");
}

TEST_F(GameSceneEffectsTest, ASplashRemovesItselfAfterItsSixFrames) {
    BloodEffect* splash = BloodEffect::create();
    scene->addChild(splash);
    frames(11);  // 11/64 s: still on the sixth frame (0.18 s)
    EXPECT_EQ(splash->getParent(), scene);
    frames(2);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(GameSceneEffectsTest, TheLevelUpLightGlowsForTwoSeconds) {
    MagicalLight* light = MagicalLight::create();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getTotalParticles(), MagicalLight::kTotalParticles);
    EXPECT_EQ(light->getBlendFunc(), (ink::BlendFunc{ink::kBlendOneMinusDstColor, ink::kBlendOne}));
    scene->addChild(light);
    frames(32);
    EXPECT_TRUE(light->isActive());
    EXPECT_GT(light->getParticleCount(), 0u);
    frames(100);
    EXPECT_FALSE(light->isActive());
}
