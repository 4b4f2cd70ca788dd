#pragma once
// The life and experience gauges in the stage's top-left corner: two bars over a background,
// each clipped to show from its left end up to a fraction, under a frame.

#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "ui/ClipNode.h"

class StatusIndicator : public ink::Node {
public:
    static StatusIndicator* create();
    bool init() override;

    // Fractions 0..1 of each bar to show; the clip regions follow the indicator's position.
    void update(float lifeFraction, float expFraction);

    const ink::Size& getSize() const { return size; }
    ClipNode* getLifeClip() const { return lifeClip; }
    ClipNode* getExpClip() const { return expClip; }

private:
    // A gauge picture at `position` inside a clipping node added to this indicator.
    ClipNode* addClippedGauge(const char* image, const ink::Vec2& position, ink::Sprite*& gauge);
    void clipGauge(ClipNode* clip, const ink::Sprite* gauge, float fraction) const;

    // Children of this node, owned through the tree.
    ClipNode* lifeClip = nullptr;
    ClipNode* expClip = nullptr;
    ink::Sprite* lifeGauge = nullptr;
    ink::Sprite* expGauge = nullptr;
    ink::Size size;
};
