/*
 * Drives the player's hero: it turns buffered commands and held buttons into moves, and keeps the
 * rules for blinking, guard, hits, levels and the special attack. processInput takes the front
 * command of the touch layer's buffer, while processMovementBtnHolding acts on what is still held
 * down. Time limits are kept as moments on elapsedTime_ and compared with it later. The special
 * attack starts in startDeadlyAttack, raises deadlyAttackPending_ partway through its sequence,
 * and is wound up by backToDefaultState.
 */
#include "combat/Stickman.h"

#include <algorithm>
#include <cstdint>

#include "base/SoundManager.h"
#include "base/StringUtils.h"
#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/math/Saturating.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kHeroWalkSpeed = 200;
constexpr float kHeroDownTime = 1.0f;
constexpr float kBlinksPerSecond = 10;
constexpr int kHitsBeforeKnockDown = 4;
const ink::Point kKnockDownAfterHits{20, 0.5f};
constexpr float kStaleCommandSeconds = 0.1f;
constexpr float kAfterSpecialPause = 0.1f;

bool isArrow(short command) { return command == COMMAND_LEFT || command == COMMAND_RIGHT; }

}  // namespace

void Stickman::loadData() {
    DataManager* data = DataManager::sharedManager();
    // Null without an active slot, which is why the uses below test it first.
    comboManager_ = data->activeData ? data->activeData->comboManager.get() : nullptr;
    if (comboManager_) comboManager_->reset();

    int level = 1;
    if (data->saveDataExists(data->activeCharacter) && data->loadCharacterData(data->activeCharacter)) {
        const CharacterData& record = *data->activeData;
        setHP(record.hp);
        setMaxHp(record.maxHP);
        setPower(record.power);
        setCritical(record.critical);
        setDefense(record.defense);
        setSpecial(record.special);
        setRage(record.rage);
        // On a first load this has to run before setLevel: at level 0 setExperience skips its
        // loop, so saved stats that already hold their level gains do not get them twice.
        setExperience(record.experience);
        setCoinsWithNoSave(record.coins);
        // The level is worked out from the experience; saveData writes none.
        level = data->getCharacterLevelByExperience(StringUtils::truncate(record.experience));
        setLevel(level);
    } else {
        setHP(data->getValuePerLevel(1, "hp"));
        setMaxHp(data->getValuePerLevel(1, "hp"));
        setPower(data->getValuePerLevel(1, "power"));
        setCritical(data->getValuePerLevel(1, "critical"));
        setDefense(data->getValuePerLevel(1, "defense"));
        setSpecial(data->getValuePerLevel(1, "special"));
        setRage(data->getValuePerLevel(1, "rage"));
        setCoinsWithNoSave(0);
        setLevel(level);
        // Comes after the setters because it copies the hero's current values into the slot.
        saveData();
    }
    setMinExp(data->getMinExp(level));
    setMaxExp(data->getMaxExp(level));
}

void Stickman::saveData() const {
    DataManager* data = DataManager::sharedManager();
    if (!data->activeData) {
        ink::log("No active save slot: the hero's values are not saved");
        return;
    }
    CharacterData& record = *data->activeData;
    record.coins = getCoins();
    record.maxHP = getMaxHp();
    // A blow may take a fallen hero below 0; the slot keeps hit points, not the overkill.
    record.hp = std::max(0, getHP());
    record.power = getPower();
    record.critical = getCritical();
    record.special = getSpecial();
    record.defense = getDefense();
    record.rage = getRage();
    record.experience = getExperience();
    data->saveActiveCharacterData();
}

bool Stickman::initHero(const char* sheet, const char* referenceFrame, const char* movementFile) {
    if (!Character::init()) return false;
    hudLayer_ = nullptr;
    loadData();

    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    // The sheet goes first: the reference frame just below and the pictures of the movement file
    // are both looked up in the cache.
    frames.addSpriteFramesWithFile(sheet);
    defaultSpriteFrame_ = frames.spriteFrameByName(referenceFrame);
    if (!defaultSpriteFrame_) return false;
    setDisplayFrame(defaultSpriteFrame_);
    setAnchorPoint({0, 0});

    const std::string movements = ink::FileUtils::shared().fullPathForFilename(movementFile);
    // Only logged, and the set-up goes on, whereas a missing reference frame makes it fail.
    if (movements.empty()) ink::log("%s: movement file not found", movementFile);
    else makeActionWithXMLFile(movements);

    downTime_ = kHeroDownTime;
    hp_ = maxHp_;  // every stage starts with full hit points
    defaultWalkSpeed_ = kHeroWalkSpeed;
    backToDefaultState();
    return true;
}

// --- the frame ---

void Stickman::step(float dt) {
    // While blinkEnabled_ is false the time limit is not checked either. Once it is on again, the
    // age still counts from invincibleSince_, so after a special attack longer than 2 s the
    // invincibility ends at the next step.
    if (invincible_ && blinkEnabled_) {
        const float since = elapsedTime_ - invincibleSince_;
        if (since > kInvincibleSeconds) {
            invincible_ = false;
            setVisible(true);
        } else {
            // Shown and hidden for 0.1 s in turn: 0.25 s gives 2, even, so visible; 0.35 s gives
            // 3, so hidden.
            setVisible(static_cast<std::int64_t>(since * kBlinksPerSecond) % 2 == 0);
        }
    }
    if (hudLayer_) hudLayer_->showRage(rageGauge_);
    wearGuard(dt);
    Character::step(dt);
}

void Stickman::processInput(float) {
    if (hp_ <= 0 || !hudLayer_ || !hudLayer_->takesInput()) return;
    auto& buffer = hudLayer_->getBuffer();
    if (status_ == STATUS_HURT && !buffer.empty() && buffer.front()->getCommand() != COMMAND_DEADLY_ATTACK) {
        buffer.clear();  // only the special attack can be buffered through a hit
        return;
    }
    if (buffer.empty()) {
        processMovementBtnHolding();
        return;
    }

    // A counted reference, because the item's time stamp is still read after it has been erased
    // from the buffer.
    const ink::RefPtr<HUDBufferItem> item = buffer.front();
    const short command = item->getCommand();
    const auto continues = [this](short next) { return comboManager_ && comboManager_->hasNextCombo(next); };
    // Decided before the command runs, since running it may move the combo tree on. An arrow also
    // continues a combo where the tree expects COMMAND_ARROW.
    const bool stale = !continues(command) && (!isArrow(command) || !continues(COMMAND_ARROW));

    // A move or attack that returns false leaves its command in the buffer for another try next
    // frame. The lift, the jump and the special attack return nothing here, so they are used up
    // even when refused.
    bool used = true;
    switch (command) {
        case COMMAND_LEFT:
        case COMMAND_RIGHT: used = move(command, true); break;
        case COMMAND_HOLD: lift(); break;
        case COMMAND_JUMP: jump(); break;
        case COMMAND_DEADLY_ATTACK: deadlyAttack(); break;
        default:
            // In the air, any command that reaches this branch becomes the jump kick.
            if (status_ == STATUS_JUMPING) {
                used = attack(COMMAND_JUMP_KICK);
            } else {
                if (status_ == STATUS_STANDING) processMovementBtnHolding();  // a held arrow turns first
                used = attack(command);
            }
    }
    // The command may have changed the buffer, so the front is erased only if it is still the same
    // item.
    if (used && !buffer.empty() && buffer.front() == item) buffer.erase(buffer.begin());
    // Measured on the layer's clock, which stamped the press.
    if (stale && hudLayer_->getClock() - item->getBufferedTime() > kStaleCommandSeconds) buffer.clear();
    // An arrow command has already gone through move in this frame.
    if (!isArrow(command)) processMovementBtnHolding();
}

void Stickman::processMovementBtnHolding() {
    const auto held = [this](short command) { return hudLayer_ && hudLayer_->isHeld(command); };
    // Asked even when the button is up, because this call is also what lowers the guard. While the
    // guard is raised the arrows are not read.
    if (holdGuard(held(COMMAND_HOLD))) return;
    if (held(COMMAND_LEFT)) move(DIRECTION_LEFT, false);
    else if (held(COMMAND_RIGHT)) move(DIRECTION_RIGHT, false);
    else if (status_ == STATUS_WALKING) backToDefaultState();
}

// --- states ---

void Stickman::backToDefaultState() {
    deadlyAttackPending_ = false;
    blinkEnabled_ = true;
    Character::backToDefaultState();
}

bool Stickman::hit(float damage, ink::Point knockBack, bool attackerFacesRight) {
    if (invincible_) return false;
    // Blows on a raised guard are blocked or break it; they make no run of hits.
    if (!guarding_ && ++continousHitCount_ >= kHitsBeforeKnockDown && knockBack.y == 0) {
        // At a count of 4 or more, a blow without vertical knock-back gets this upward one and the
        // count restarts. A blow with its own vertical part keeps it, and leaves the count as it
        // is here.
        knockBack = kKnockDownAfterHits;
        continousHitCount_ = 0;
    }
    return Character::hit(damage, knockBack, attackerFacesRight);
}

// --- the guard ---

bool Stickman::holdGuard(bool held) {
    // STATUS_BLOCKING belongs here because a raised guard sets it; without it the guard would drop
    // again on the next call.
    const bool free = status_ == STATUS_STANDING || status_ == STATUS_WALKING || status_ == STATUS_BLOCKING;
    if (!held || !free || isHolding() || isLying_ || currentSpeed_.y != 0 || elapsedTime_ < guardBrokenUntil_) {
        if (guarding_) lowerGuard();
        return false;
    }
    guarding_ = true;
    hasBlockingAbility_ = true;
    chanceToBlock_ = 99;
    // A blocked blow plays its own block and comes back to standing, where the pose is raised again.
    if (status_ != STATUS_BLOCKING) {
        // Run only when the pose is not up yet; starting it on each call would keep throwing the
        // movement back to its beginning.
        runMovement("block");
        status_ = STATUS_BLOCKING;
    }
    return true;
}

// Leaves guard_ as it is: wearGuard refills it from there, so a guard raised again too soon is a
// weaker one.
void Stickman::lowerGuard() {
    guarding_ = false;
    hasBlockingAbility_ = false;
    restoreDefaultColor();
    if (status_ == STATUS_BLOCKING) backToDefaultState();
}

// Spent: the guard gives, and stays down a while. A blocked blow's own movement ends the pose.
void Stickman::breakGuard() {
    // Drops any debt, such as 10 - 25 = -15. Recovery then starts from 0 and reaches about 50 by
    // the time the guard may be raised again.
    guard_ = 0;
    guardBrokenUntil_ = elapsedTime_ + kGuardBreakSeconds;
    guarding_ = false;
    hasBlockingAbility_ = false;
    restoreDefaultColor();
    SoundManager::sharedInstance().add("sound/impact.wav");
}

void Stickman::wearGuard(float dt) {
    if (!guarding_) {
        guard_ = std::min(kFullGuard, guard_ + kGuardRecovery * dt);
        return;
    }
    // Held without a blow, a full guard lasts 10 s.
    guard_ -= kGuardHoldCost * dt;
    if (guard_ <= 0) {
        breakGuard();
        // No blow is involved when the guard wears out by holding, so the pose has to be ended
        // here.
        if (status_ == STATUS_BLOCKING) backToDefaultState();
        return;
    }
    // Redder as it weakens, so the player sees it is about to give.
    const auto fading = static_cast<unsigned char>(255 * (0.45f + 0.55f * guard_ / kFullGuard));
    // Green and blue sink together: at half strength both are 184, and close to breaking about
    // 115.
    setColor({255, fading, fading});
}

bool Stickman::block(ink::Point knockBack) {
    if (!guarding_ || !Character::block(knockBack)) return false;
    // The blow that spends the guard is itself still blocked, as true is returned after the break
    // too. Four blows of 25 are enough to empty a full guard.
    guard_ -= kGuardBlowCost;
    if (guard_ <= 0) breakGuard();
    return true;
}

void Stickman::situp() {
    if (status_ == STATUS_HURT) {  // getting up from a knock-down
        blinkEnabled_ = true;
        setInvincible();
    }
    Character::situp();
}

void Stickman::setInvincible() {
    invincible_ = true;
    // A second call while already invincible starts the 2 s afresh.
    invincibleSince_ = elapsedTime_;
}

void Stickman::handleAttackSound() {
    Character::handleAttackSound();
    // The grunts are a fallback for attacks that name no sound and knock upward: from 30 damage
    // one, from 20 up to 30 the other, below 20 none.
    if (!isAttacking_ || !currentAttack_ || !currentAttack_->sound.empty() || currentAttack_->knockBack.y <= 0) return;
    if (rawDamage_ >= 30) SoundManager::sharedInstance().add("sound/grunt.mp3");
    else if (rawDamage_ >= 20) SoundManager::sharedInstance().add("sound/grunt2.mp3");
}

void Stickman::setExperience(float experience) {
    const DataManager* data = DataManager::sharedManager();
    const int lastLevel = static_cast<int>(data->experienceTable.size());
    // maxExp is the last experience of the level: the next level starts one above it. A hero
    // not yet placed on the curve (level 0, its first load) takes the value as it is.
    while (level_ >= 1 && level_ < lastLevel && experience_ <= static_cast<float>(maxExp_) &&
           experience > static_cast<float>(maxExp_)) {
        // One turn per level, so a large gain climbs several: with maxExp_ at 100, 250 and 500,
        // going from 90 to 300 gains two levels, while reaching exactly 100 gains none.
        ++level_;
        minExp_ = data->getMinExp(level_);
        maxExp_ = data->getMaxExp(level_);
        // The sums stop at the limits of int instead of wrapping round.
        maxHp_ = ink::saturatingAdd(maxHp_, kLevelGain.hp);
        hp_ = maxHp_;
        power_ = ink::saturatingAdd(power_, kLevelGain.power);
        defense_ = ink::saturatingAdd(defense_, kLevelGain.defense);
        critical_ = ink::saturatingAdd(critical_, kLevelGain.critical);
        special_ = ink::saturatingAdd(special_, kLevelGain.special);
    }
    // Stored last, because the loop compares the old value with each threshold.
    experience_ = experience;
}

// --- the special attack ---

bool Stickman::startDeadlyAttack(const std::string& sound) {
    if (currentSpeed_.y != 0 || isLying_ || isHolding() || rageGauge_ < kFullRage) return false;
    if (comboManager_) comboManager_->reset();
    // Clears the earlier movement, which would otherwise go on running beside the special one.
    stopAllActions();
    setInvincible();
    rageGauge_ = 0;
    SoundManager::sharedInstance().add(sound);
    ink::FiniteTimeAction* special = useMovement("deadlyAttack");
    ink::FiniteTimeAction* prepare = useMovement("deadlyAttackPrepare");
    // The flag goes up only once the prepare movement has ended; after the special movement and a
    // 0.1 s pause, backToDefaultState takes it down and lets the blinking resume.
    runSequence({prepare, ink::CallFunc::create([this] { setDeadlyAttackTrue(); }), special,
                 ink::DelayTime::create(kAfterSpecialPause), ink::CallFunc::create([this] { backToDefaultState(); })});
    // holdGuard does not accept this state, so a held button cannot raise the guard over the
    // special attack.
    status_ = STATUS_ATTACKING;
    return true;
}

void Stickman::setDeadlyAttackTrue() {
    currentAction_ = getActionDefinition("deadlyAttack");
    deadlyAttackPending_ = true;
}

void Stickman::deadlyAttack() {
    blinkEnabled_ = false;
    // The blink may have just hidden the hero, and with blinking off step() would not show him
    // again.
    setVisible(true);
}

void Stickman::showCriticalHitEffect() {
    ink::Node* layer = stageBatch("fgObject");
    ink::Sprite* sign = layer ? ink::Sprite::createWithSpriteFrameName("critical.png") : nullptr;
    if (!sign) return;
    const ink::Size size = getContentSize();
    // Starts 20 above the middle of the hero's top edge. The point goes through world space
    // because the sign is a child of the batch, so it does not follow the hero.
    sign->setPosition(layer->convertToNodeSpace(convertToWorldSpace({size.width / 2, size.height + 20})));
    sign->setScale(0.5f);
    layer->addChild(sign, StageServices::kEffectZOrder);
    // Grows for 0.2 s, rises 50 in 0.5 s and fades for 0.2 s, then is removed after 0.9 s in all.
    sign->runAction(ink::Sequence::create(ink::ScaleTo::create(0.2f, 1), ink::MoveBy::create(0.5f, {0, 50}),
                                          ink::FadeOut::create(0.2f), removeWhenDone()));
}
