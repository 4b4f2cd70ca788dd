#pragma once
// An object a character can lift overhead and throw (crates, bins): it rests showing one
// picture with a hint sign above it, rides on its holder's head showing another, flies and
// knocks down whoever it meets, and breaks after a number of landings. The enemies'
// projectiles are liftable objects launched already in flight.

#include <set>
#include <string>

#include "combat/GameObject.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

class Character;

class LiftableObject : public GameObject {
public:
    static constexpr const char* kHintFrame = "takeThis.png";

    // An object without pictures of its own; projectiles start from it.
    static LiftableObject* create();
    // Null when the normal picture is not in the sprite-frame cache.
    static LiftableObject* create(const std::string& normalFrame, const std::string& liftedFrame, bool landable);
    bool init() override;
    virtual bool init(const std::string& normalFrame, const std::string& liftedFrame, bool landable);
    // True when `object` was hit since the last throw; otherwise remembers it and says false.
    virtual bool isObjectHit(GameObject* object);

    void step(float dt) override;
    // Back at rest: normal picture, first parent and anchor, one more use; used up, it blinks
    // and leaves the stage.
    void restoreToDefault();

    int getDamage() const { return damage_; }
    void setDamage(int damage) { damage_ = damage; }
    const ink::Point& getThrowSpeed() const { return throwSpeed_; }
    void setThrowSpeed(const ink::Point& speed) { throwSpeed_ = speed; }
    Character* getThrower() const { return thrower_; }
    void setThrower(Character* thrower) { thrower_ = thrower; }
    int getMaxUses() const { return maxUses_; }
    void setMaxUses(int uses) { maxUses_ = uses; }
    int getUses() const { return uses_; }
    int getMaxHits() const { return maxHits_; }
    void setMaxHits(int hits) { maxHits_ = hits; }
    int getHitCount() const { return hitCount_; }
    void setHitCount(int count) { hitCount_ = count; }
    bool getShowHint() const { return showHint_; }
    void setShowHint(bool show) { showHint_ = show; }
    // Null for a projectile, or when the hint picture is missing.
    ink::Sprite* getHint() const { return hint_; }
    const std::string& getSound() const { return sound_; }
    ink::SpriteFrame* getNormalFrame() const { return normalFrame_.get(); }
    ink::SpriteFrame* getLiftedFrame() const { return liftedFrame_.get(); }
    const ink::Point& getOriginalAnchor() const { return originalAnchor_; }
    void setOriginalAnchor(const ink::Point& anchor) { originalAnchor_ = anchor; }
    ink::Node* getOriginalParent() const { return originalParent_; }
    void setOriginalParent(ink::Node* parent) { originalParent_ = parent; }

protected:
    ~LiftableObject() override = default;

    // The set-up both projectiles share: their picture and anchor, in flight from the start.
    bool initProjectile(const std::string& frame, const ink::Point& anchor);
    // The shared part of a projectile's step: true while it flies (it then turns as its kind
    // does); bursts once it has hit or landed.
    bool flyOrBurst();

    int damage_ = 10;
    ink::Point throwSpeed_{500, 200};
    Character* thrower_ = nullptr;  // not owned: a holder owns what it holds, not the reverse
    std::set<GameObject*> hitObjects_;  // compared, never followed
    int maxUses_ = 2;
    int uses_ = 0;
    int maxHits_ = 1000;
    int hitCount_ = 0;
    ink::RefPtr<ink::SpriteFrame> normalFrame_;
    ink::RefPtr<ink::SpriteFrame> liftedFrame_;
    bool showHint_ = true;
    ink::Sprite* hint_ = nullptr;  // a child
    ink::Point originalAnchor_;
    ink::Node* originalParent_ = nullptr;  // not owned: a stage batch, which outlives its objects
    bool originalLandable_ = false;
    std::string sound_;
    ink::RefPtr<ink::FiniteTimeAction> explosion_;

private:
    void burst();
};
