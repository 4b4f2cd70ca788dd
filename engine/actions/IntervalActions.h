#pragma once
// Actions that carry one property of their node from where it is to where it should be over a
// duration. An action runs on one node at a time; clone() it to run the same thing elsewhere.

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace ink {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
};

// Moves by steps, adding only what changed since the last update, so it combines with other
// moves of the same node (a camera, another MoveBy) instead of overriding them.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    const Vec2& getDelta() const { return delta_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 delta_;

private:
    Vec2 applied_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return clone(); }

private:
    Vec2 end_;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    bool init(float duration, unsigned char opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    // Fading in or out covers the whole range whatever the node showed before: an effect
    // added invisible and faded out still flashes.
    bool initFullRange(float duration, unsigned char from, unsigned char to);

private:
    int from_ = 0;
    int to_ = 0;
    bool fromCurrent_ = true;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initFullRange(duration, 0, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initFullRange(duration, 255, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    // Degrees, clockwise.
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float degrees_ = 0;
    float start_ = 0;
};

// `blinks` times hidden then shown over the duration; the node gets back the visibility it had
// at the start when the action stops, however it stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    bool init(float duration, unsigned blinks);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

private:
    unsigned blinks_ = 0;
    bool originallyVisible_ = true;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B from_;
    Color3B to_;
};

}  // namespace ink
