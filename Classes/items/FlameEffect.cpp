/*
 * Burns its owner once a frame from the scheduled update, which idles until setOwner has been
 * called. The flame starts hidden and shows itself only if it finds the owner unmarked, so being
 * visible also means holding the mark. It ends when the particles stop or the owner leaves the
 * stage.
 */
#include "items/FlameEffect.h"

FlameEffect* FlameEffect::create() { return ink::createAutoreleased<FlameEffect>(); }

bool FlameEffect::init() {
    if (!Node::init()) return false;
    particles_ = ink::ParticleSystem::create(kParticleFile);
    if (!particles_) return false;
    particles_->setPositionType(ink::ParticleSystem::PositionType::Relative);
    particles_->setPosition(0, 0);
    setVisible(false);
    addChild(particles_);
    scheduleUpdate();
    return true;
}

void FlameEffect::update(float) {
    if (!owner_) return;
    // Checked every frame, so when the marked flame ends, another still burning takes over the
    // mark and becomes visible.
    if (!owner_->isApplied(kMark)) {
        setVisible(true);
        owner_->addAppliedEffect(kMark);
    }
    const bool ownerOnStage = owner_->getParent() != nullptr;
    if (ownerOnStage) burn();
    if (!ownerOnStage || !particles_->isActive()) putOut();
}

void FlameEffect::burn() {
    // Set again every frame because another flame's putOut restores the owner's own colour.
    owner_->setColor(ink::colors::black);
    owner_->decreaseHP(unitDamage_);
    const ink::Size& body = owner_->getContentSize();
    const ink::Point centre = owner_->convertToWorldSpace({body.width / 2, body.height / 2});
    setPosition(getParent() ? getParent()->convertToNodeSpace(centre) : centre);
    particles_->config().positionVariance.x = body.width / 2;
}

void FlameEffect::putOut() {
    owner_->restoreDefaultColor();
    // A hidden flame must leave the mark alone, as it belongs to another one.
    if (isVisible()) owner_->removeAppliedEffect(kMark);
    unscheduleUpdate();
    // Outlive this frame: the scheduler is still inside this call.
    retain();
    autorelease();
    removeFromParent(true);
}
