/*
 * Turns progress t into a position, opacity, scale, rotation, visibility or colour of the node.
 * startWithTarget takes what the action needs from the node as it is then, and update(t) works
 * from that and the configured goal. MoveBy alone also remembers what it has added so far. clone()
 * and reverse() build new actions from the configured values, so nothing captured from a running
 * node carries over.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace ink {
namespace {

// Rounds to the nearest byte: 0 to 255 at t 0.5 is 127.5 and gives 128. t has to stay within 0..1,
// because the cast wraps: at 1.2 the result 306 would become 50.
unsigned char lerpByte(int from, int to, float t) {
    return static_cast<unsigned char>(std::lround(std::lerp(static_cast<float>(from), static_cast<float>(to), t)));
}

}  // namespace

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

// --- MoveBy, MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A rerun starts counting from nothing. With delta (100, 0) and the old total kept, an update
    // at t 0.1 would move the node by 10 - 100 = -90.
    applied_ = Vec2();
}

// With delta (100, 0), updates at t 0.25 and then 0.75 add 25 and 50. A t lower than the last one
// moves the node back.
void MoveBy::update(float t) {
    const Vec2 total = delta_ * t;
    target_->setPosition(target_->getPosition() + (total - applied_));
    applied_ = total;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    // The delta depends on where the node stands, so it stays zero until startWithTarget works it
    // out.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    // Measured at every start, so a rerun from the end position moves nothing. The travel is still
    // relative: if something else shifts the node by 10 meanwhile, it ends 10 away from end_.
    delta_ = end_ - target->getPosition();
    MoveBy::startWithTarget(target);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// --- FadeTo, FadeIn, FadeOut ---

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, unsigned char opacity) {
    to_ = opacity;
    fromCurrent_ = true;
    return initWithDuration(duration);
}

bool FadeTo::initFullRange(float duration, unsigned char from, unsigned char to) {
    from_ = from;
    to_ = to;
    fromCurrent_ = false;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A full-range fade keeps its fixed start. Reading the node here would make a FadeIn on an
    // opaque node run from 255 to 255, with nothing to see.
    if (fromCurrent_) from_ = target->getOpacity();
}

void FadeTo::update(float t) { target_->setOpacity(lerpByte(from_, to_, t)); }

// Passes on only the goal, which is why FadeIn and FadeOut override it: a plain FadeTo would lose
// their fixed start.
FadeTo* FadeTo::clone() const { return create(duration_, static_cast<unsigned char>(to_)); }

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- ScaleTo, ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(std::lerp(startX_, endX_, t));
    target_->setScaleY(std::lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The factors only fill the end scale for now; startWithTarget replaces them with real end
    // values.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Has to come first, since it reads the start scale used below. A node at scale 2 with factor
    // 1.5 ends at 3, and a rerun from there ends at 4.5.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// A zero factor has no inverse; its reverse leaves the scale alone rather than dividing by 0.
ScaleBy* ScaleBy::reverse() const {
    // Factors 2 and 0 become 0.5 and 1.
    const auto inverse = [](float f) { return f != 0 ? 1.0f / f : 1.0f; };
    return create(duration_, inverse(factorX_), inverse(factorY_));
}

// --- RotateBy ---

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    degrees_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Set from the captured start, not added to the present angle, so other changes to the rotation
// during the run are overwritten.
void RotateBy::update(float t) { target_->setRotation(start_ + degrees_ * t); }

RotateBy* RotateBy::clone() const { return create(duration_, degrees_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -degrees_); }

// --- Blink ---

Blink* Blink::create(float duration, unsigned blinks) { return createAutoreleased<Blink>(duration, blinks); }

bool Blink::init(float duration, unsigned blinks) {
    blinks_ = blinks;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // Without this the phase would stay 0 and the node would be hidden for the whole run.
    if (blinks_ == 0) return;
    // Each blink is a hidden half followed by a shown half.
    const float phase = t * static_cast<float>(blinks_);
    // With 2 blinks, t 0.2 gives phase 0.4, hidden, and t 0.3 gives 0.6, shown. At t 1 the
    // fraction is 0, so the node is hidden until stop() restores it.
    target_->setVisible(phase - std::floor(phase) >= 0.5f);
}

void Blink::stop() {
    // Done before the base class stops, while target_ is still at hand.
    if (target_) target_->setVisible(originallyVisible_);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(duration_, blinks_); }

// --- TintTo ---

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

}  // namespace ink
