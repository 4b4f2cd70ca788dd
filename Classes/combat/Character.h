#pragma once
// The fighting character, base of the heroes and the enemies: stats, its movements and combo
// tree, the state machine that moves, turns, jumps, falls, lies down and gets up, and the
// fighting core: attacks by displayed frame, hits, blocks, lifting and throwing, power-ups.

#include <set>
#include <string>
#include <vector>

#include "combat/ActionDefinition.h"
#include "combos/ComboManager.h"
#include "combat/GameObject.h"
#include "combat/Hittable.h"
#include "combat/LiftableObject.h"
#include "engine/core/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"
#include "combat/AdditionalEffect.h"
#include "combat/PowerUp.h"

namespace ink {
class CallFuncN;
class FiniteTimeAction;
}

using AdditionalEffectList = std::vector<ink::RefPtr<AdditionalEffect>>;

class Character : public GameObject, public Hittable {
public:
    Character* asCharacter() override { return this; }
    bool init() override;
    void step(float dt) override;
    void removeFromParentCallback(ink::Node* node) override;
    void setObjPosition(const ink::Point& position) override;
    ink::Rect getCollisionBound() override;
    ink::Rect getAttackBound() override;

    // Enemies drop their rewards here.
    virtual void doAfterDeadAction();
    // Lets go of the held object when hit: it falls, and the drop counts as a use.
    virtual void dropLiftingObject();
    // `knockBack` already signed with the attacker's direction; true when blocked.
    virtual bool block(ink::Point knockBack);
    // The boss throws here.
    virtual void throwAttack();
    virtual void backToDefaultState();
    // A movement press (`newPress`) or a held arrow; false outside standing and walking.
    virtual bool move(short direction, bool newPress);
    // Starts the movement of the combo node `command` reaches (or throws what is held);
    // false when refused.
    virtual bool attack(short command);
    virtual void jump();
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override;
    // Reads the controls (hero) or the behavior tree (enemy).
    virtual void processInput(float dt);
    // Faces right for DIRECTION_RIGHT, left for anything else; true when the facing changed.
    virtual bool changeDirection(short direction);
    virtual ActionDefinition* getActionDefinition(const std::string& name) const;
    // Takes `object` overhead; nothing when already holding one.
    virtual void lift(LiftableObject* object);
    // The hold command: throws what is held, else reaches for 0.01 s (the item pass lifts
    // what the character overlaps meanwhile).
    virtual void lift();
    virtual void throws();
    // The flash at the character's centre; `big` adds the blood.
    virtual void showHitEffect(bool big);
    virtual void situp();
    // The upward speed that lifts a body by `height` against the rising gravity.
    virtual float calculateJumpPower(float height);
    // Finds the node continuing (time < 0.2 s) or starting a combo, and makes its movement
    // the current action; null when no node or no movement matches.
    virtual ComboDefinition* findComboAndAction(short command, float time);
    // Triggers the attack windows of the current movement whose frames are on screen.
    virtual void handleAttackRange();
    // Queues the sound of a window that triggered this step.
    virtual void handleAttackSound();
    virtual int getChanceToBlock() const { return chanceToBlock_; }
    virtual void setChanceToBlock(int chance) { chanceToBlock_ = chance; }
    virtual LiftableObject* getLiftingObject() const { return liftingObject_.get(); }
    virtual void setLiftingObject(LiftableObject* object) { liftingObject_ = object; }
    virtual ComboManager* getComboManager() const { return comboManager_.get(); }
    virtual void setExperience(float experience) { experience_ = experience; }
    virtual void setCoins(int coins) { coins_ = coins; }

    void backToJumpState() { status_ = STATUS_JUMPING; }
    void walk(float dt);
    // The throw itself, at the end of the throwing movement.
    void changeLiftingObjectStatus();
    // Damage that is not a hit (burning): no knock-back, no defense.
    void decreaseHP(int amount);

    // --- power-ups and the effects they put on victims ---
    // A character holds one power-up at most: a second one merges into it.
    void addPowerUp(PowerUp* powerUp);
    // Activates new power-ups on this character's clock and drops those that ran out.
    void processPowerUps();
    const std::vector<ink::RefPtr<PowerUp>>& getPowerUps() const { return powerUps_; }
    // New effects, one from each active power-up that has one.
    AdditionalEffectList getAdditionalEffects() const;
    // A frame rectangle (relative to the frame as drawn facing right) in stage coordinates.
    ink::Rect convertBoundingBox(const ink::Rect& frameRect) const;

    // The movement file, through the cache of parsed files; false, logged, when it cannot be
    // read or parsed.
    bool makeActionWithXMLFile(const std::string& path);
    // Reads `element` and its following "movement" siblings into the movements; `source`
    // names the file in log lines.
    void parseMovement(const tinyxml2::XMLElement* element, const std::string& source);
    // The current movement together with its body move; null without a current movement.
    ink::FiniteTimeAction* addMovementForCurrentAction();
    // The combo tree from the combination file; false, logged, when it cannot be read.
    bool loadCombination(const std::string& path);
    // Seconds since the reference time of the combo's current node.
    float calculateComboTimeDiff() const;

    // One stat by name: "hp", "power", "defense", "rage", "special", "critical".
    void setValueForKey(int value, const std::string& key);
    void restoreDefaultColor() { setColor(defaultColor_); }

    const MovementDictionary& getActions() const { return actions_; }
    ActionDefinition* getCurrentAction() const { return currentAction_.get(); }
    bool isFacingLeft() const { return isFlipX(); }
    bool isAttacking() const { return isAttacking_; }
    void setIsAttacking(bool attacking) { isAttacking_ = attacking; }
    bool isCriticalAttack() const { return isCriticalAttack_; }
    void setIsCriticalAttack(bool critical) { isCriticalAttack_ = critical; }
    bool isLying() const { return isLying_; }
    void setIsLying(bool lying) { isLying_ = lying; }
    bool hasBlockingAbility() const { return hasBlockingAbility_; }
    void setHasBlockingAbility(bool ability) { hasBlockingAbility_ = ability; }
    bool hasAttacked() const { return hasAttacked_; }
    void setHasAttacked(bool attacked) { hasAttacked_ = attacked; }
    bool isPendingDown() const { return pendingDown_; }
    void setPendingDown(bool pending) { pendingDown_ = pending; }
    bool isDeadlyAttackPending() const { return deadlyAttackPending_; }
    void setDeadlyAttackPending(bool pending) { deadlyAttackPending_ = pending; }
    const ink::Point& getKnockBackPower() const { return knockBackPower_; }
    float getDamage() const { return damage_; }
    void setDamage(float damage) { damage_ = damage; }
    float getRawDamage() const { return rawDamage_; }
    float getDownTime() const { return downTime_; }
    void setDownTime(float seconds) { downTime_ = seconds; }
    float getWalkSpeed() const { return walkSpeed_; }
    float getDefaultWalkSpeed() const { return defaultWalkSpeed_; }
    void setDefaultWalkSpeed(float speed) { defaultWalkSpeed_ = speed; }
    float getElapsedTime() const { return elapsedTime_; }
    float getComboReferenceTime() const { return comboReferenceTime_; }
    float getLastMoveTime() const { return lastMoveTime_; }
    float getExperience() const { return experience_; }
    int getCoins() const { return coins_; }
    int getHP() const { return hp_; }
    void setHP(int hp) { hp_ = hp; }
    int getMaxHp() const { return maxHp_; }
    void setMaxHp(int maxHp) { maxHp_ = maxHp; }
    int getCritical() const { return critical_; }
    void setCritical(int critical) { critical_ = critical; }
    int getPower() const { return power_; }
    void setPower(int power) { power_ = power; }
    int getDefense() const { return defense_; }
    void setDefense(int defense) { defense_ = defense; }
    int getSpecial() const { return special_; }
    void setSpecial(int special) { special_ = special; }
    int getRage() const { return rage_; }
    void setRage(int rage) { rage_ = rage; }
    short getAttackPoint() const { return attackPoint_; }
    ink::SpriteFrame* getDefaultSpriteFrame() const { return defaultSpriteFrame_.get(); }
    void setDefaultSpriteFrame(ink::SpriteFrame* frame) { defaultSpriteFrame_ = frame; }
    bool getPreview() const { return preview_; }
    void setPreview(bool preview) { preview_ = preview; }
    int getContinousHitCount() const { return continousHitCount_; }
    void setContinousHitCount(int count) { continousHitCount_ = count; }
    AttackDefinition* getCurrentAttack() const { return currentAttack_.get(); }
    const ink::Color3B& getDefaultColor() const { return defaultColor_; }
    void setDefaultColor(const ink::Color3B& color) { defaultColor_ = color; }
    void addAppliedEffect(const std::string& name) { appliedEffects_.insert(name); }
    bool isApplied(const std::string& name) const { return appliedEffects_.contains(name); }
    void removeAppliedEffect(const std::string& name) { appliedEffects_.erase(name); }

protected:
    ~Character() override;

    // Stops every action and plays the named movement, which becomes the current one.
    void runMovement(const std::string& name);
    // Makes the named movement the current one; its runnable action, or null when missing.
    ink::FiniteTimeAction* useMovement(const std::string& name);
    // useMovement, played together with a shift of the logical position by `dx`.
    ink::FiniteTimeAction* useMovementWithShift(const std::string& name, float seconds, float dx, float easeRate);
    // Stops every action and runs `parts` in order; null parts (missing movements) are left
    // out, so the rest still runs.
    void runSequence(std::vector<ink::FiniteTimeAction*> parts);
    // A stage layer ("fgObject", "bgObject") through the runner; null off the stage.
    ink::Node* stageBatch(const char* key) const;
    // `point`, given in the space this character is placed in, in the space of `layer`.
    ink::Point inSpaceOf(const ink::Node& layer, const ink::Point& point) const;
    // The end of an effect sprite's sequence: the sprite leaves its layer.
    static ink::CallFuncN* removeWhenDone();
    // Hit points left after `damage` lands, less the defense share. Defense above 100 (a save
    // edited by hand, stat tables gone wrong) stops the whole blow but never heals.
    int hpAfterHit(float damage) const;
    // The index of the frame the current movement shows, or -1.
    int displayedFrameIndex() const;
    float bodyWidth() const;
    float bodyHeight() const;
    bool isHolding() const { return liftingObject_; }
    const char* walkingMovementName() const;

    MovementDictionary actions_;
    float walkSpeed_ = 0;
    float defaultWalkSpeed_ = 0;
    ink::RefPtr<ActionDefinition> currentAction_;
    ink::RefPtr<ComboManager> comboManager_;
    bool deadlyAttackPending_ = false;
    float elapsedTime_ = 0;
    float comboReferenceTime_ = 0;
    float lastMoveTime_ = 0;
    short attacksDone_ = 0;
    short attackPoint_ = 0;
    bool isAttacking_ = false;
    bool hasAttacked_ = false;
    bool isCriticalAttack_ = false;
    bool pendingDown_ = false;
    bool isLying_ = false;
    bool hasBlockingAbility_ = false;
    bool preview_ = false;
    ink::Point knockBackPower_;
    float damage_ = 0;
    float downTime_ = 0;
    float experience_ = 0;
    float rawDamage_ = 0;
    int coins_ = 0;
    int hp_ = 0;
    int maxHp_ = 0;
    int critical_ = 0;
    int power_ = 0;
    int defense_ = 0;
    int special_ = 0;
    int rage_ = 0;
    ink::RefPtr<ink::SpriteFrame> defaultSpriteFrame_;
    int chanceToBlock_ = 0;
    int continousHitCount_ = 0;
    ink::RefPtr<LiftableObject> liftingObject_;
    ink::RefPtr<AttackDefinition> currentAttack_;
    ink::Color3B defaultColor_ = ink::colors::white;
    std::set<std::string> appliedEffects_;
    std::vector<ink::RefPtr<PowerUp>> powerUps_;
};
