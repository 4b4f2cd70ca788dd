#pragma once
// A small stage for the fight: brawlers with every movement the fight asks for, a floor, props
// and crates on a running layer, the collision resolver and a frame loop in the stage's order
// (actions, then each object's step, its attack or item pass with the hero, its physics).

#include <algorithm>
#include <string>

#include "base/SoundManager.h"
#include "combat/Collision.h"
#include "combat/FighterFixture.h"
#include "combat/Hittable.h"
#include "combat/LiftableObject.h"
#include "combat/Stickman.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "base/MemoryHost.h"
#include "script/StageScene.h"
#include "stage/HUDLayer.h"

// A prop that counts the hits it takes: 40 x 30 points with its feet at `position`.
class Target : public GameObject, public Hittable {
public:
    static Target* create() { return ink::createAutoreleased<Target>(); }
    bool init() override {
        if (!GameObject::init()) return false;
        setContentSize({40, 30});
        setAnchorPoint({0, 0});
        return true;
    }
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override {
        ++hits;
        lastDamage = damage;
        lastKnockBack = knockBack;
        lastFacingRight = attackerFacesRight;
        return true;
    }
    int hits = 0;
    float lastDamage = 0;
    ink::Point lastKnockBack;
    bool lastFacingRight = false;
};

// The hero as the heroes are, minus their looks: its special attack is the shared part.
class TestHero : public Stickman {
public:
    void deadlyAttack() override {
        if (startDeadlyAttack("sound/charge.wav")) Stickman::deadlyAttack();
    }
};

class BrawlerFixture : public FighterFixture {
protected:
    static constexpr float kFloorTop = 50;
    static constexpr float kDt = 0.01f;

    void SetUp() override {
        FighterFixture::SetUp();
        HostBridge::install(&host);
        ink::seedRandom(7);
        SoundManager::sharedInstance().play();  // an empty queue to start with
        ink::SpriteFrame* picture = ink::SpriteFrameCache::shared().spriteFrameByName("fighter0.png");
        for (const char* name : {"crate.png", "crate_lifted.png", "missile.png", "flameBottle.png", "explosion0.png",
                                 "explosion1.png", "explosion2.png", "explosion3.png", "explosion4.png"})
            ink::SpriteFrameCache::shared().addSpriteFrame(
                ink::SpriteFrame::create(picture->getTexture(), ink::Rect(0, 0, 30, 20)), name);
        ink::SpriteFrameCache::shared().addSpriteFrame(
            ink::SpriteFrame::create(picture->getTexture(), ink::Rect(0, 0, 10, 10)), LiftableObject::kHintFrame);

        layer = ink::Node::create();
        layer->onEnter();
        floor = GameObject::create();
        floor->setContentSize({4000, kFloorTop});
        floor->setAnchorPoint({0, 0});
        floor->setLandable(true);
        stage.emplace_back(floor);
        collision.area = {0, 0, 480, 320};
    }

    void TearDown() override {
        for (auto& object : stage) object->stopAllActions();
        stage.clear();
        if (hud) {
            hud->onExit();
            hud = nullptr;
        }
        layer->onExit();
        layer->removeAllChildren();
        layer = nullptr;
        SoundManager::sharedInstance().play();
        HostBridge::install(nullptr);
        FighterFixture::TearDown();
    }

    static std::string brawlerFile(const char* name) { return STICKBRAWL_TEST_DATA_DIR "/../combat/fixtures/" + std::string(name); }

    // A brawler on the floor at `x`, facing right, with 100 hit points.
    template <class Fighter = Character>
    Fighter* makeBrawler(float x = 100) {
        Fighter* brawler = makeFighter<Fighter>(brawlerFile("brawlerMovements.xml"), brawlerFile("brawlerCombinations.xml"));
        brawler->setObjPosition({x, kFloorTop});
        stage.emplace_back(brawler);
        return brawler;
    }

    // The hero, with a touch layer on the screen (one layer however many heroes a test makes:
    // a second one would leave the first listening after it is gone).
    TestHero* makeHero(float x = 100) {
        TestHero* made = makeBrawler<TestHero>(x);
        if (!hud) {
            hud = HUDLayer::create();
            hud->onEnter();
        }
        made->setHUDLayer(hud.get());
        hero = made;
        return made;
    }

    template <class Object>
    Object* place(Object* object, const ink::Point& position) {
        layer->addChild(object);
        object->setObjPosition(position);
        stage.emplace_back(object);
        return object;
    }

    void press(short command) { hud->getBuffer().emplace_back(HUDBufferItem::createWithCommand(command, hud->getClock())); }
    void hold(short command, bool held) { hud->btn(command)->setStatus(held ? BUTTON_HELD : BUTTON_IDLE); }

    // One stage frame of `dt`, in the stage's order; the hero (when there is one) meets the others.
    void frame(float dt = kDt) {
        ink::Director::shared().getActionManager().update(dt);
        for (std::size_t i = 0; i < stage.size(); ++i) {
            GameObject* object = stage[i].get();
            object->step(dt);
            if (hero && object != hero && dynamic_cast<Hittable*>(object) && hero->getStatus() != STATUS_DEAD)
                collision.processCollision(hero, object);
            else if (hero)
                collision.processItem(hero, object);
            collision.applyPhysics(dt, object, stage);
        }
        if (hud) hud->step(dt);
    }
    void frames(float seconds, float dt = kDt) {
        const int count = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < count; ++i) frame(dt);
    }

    static bool queued(const std::string& sound) { return SoundManager::sharedInstance().getQueue().contains(sound); }
    static void playSounds() { SoundManager::sharedInstance().play(); }

    MemoryHost host;
    Collision collision;
    GameObjectList stage;
    ink::RefPtr<ink::Node> layer;
    GameObject* floor = nullptr;
    Character* hero = nullptr;
    ink::RefPtr<HUDLayer> hud;
};
