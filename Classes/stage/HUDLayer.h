#pragma once
// The stage's touch controls: the two arrows, punch, kick, hold, jump and the special-attack
// button. Every press becomes a buffered command stamped with the layer's own clock, which
// runs only while the stage steps the layer; the hero reads the buffer and the button states.
// The stage also hangs its read-outs and panels on this layer.

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "combat/HUDBufferItem.h"
#include "combat/HeroControls.h"
#include "stage/HUDButton.h"

class HUDLayer : public ink::Layer, public HeroControls {
public:
    static HUDLayer* create();
    bool init() override;

    // The button whose tag (its command) is `tag`, or null.
    HUDButton* btn(short tag) const;
    // --- HeroControls ---
    std::vector<ink::RefPtr<HUDBufferItem>>& getBuffer() override { return buffer_; }
    float getClock() const override { return clock_; }
    bool isHeld(short command) const override;
    bool takesInput() const override { return isRunning(); }
    // Shown on the special-attack button.
    void showRage(float percent) override;

    // In touch-testing order.
    const std::vector<ink::RefPtr<HUDButton>>& getButtons() const { return buttons_; }

    HUDButton* addButton(const std::string& normalImage, const std::string& pushedImage, short tag);
    void setupButtons();

    // A finger on the centre of the button of `command` going down (TOUCH_BEGAN) or up
    // (TOUCH_ENDED), straight to this layer: how the second player's hidden controls are played.
    void touchButton(short command, int touchType);
    // The second player's controls: a layer of their own, hidden and deaf to touches, a child
    // of this one; null while one plays alone.
    HUDLayer* getPartnerControls() const { return partnerControls_; }
    void setPartnerControls(HUDLayer* controls) { partnerControls_ = controls; }

    // `touchType` is TOUCH_BEGAN, TOUCH_MOVED or TOUCH_ENDED.
    void handlingTouch(const ink::TouchSet& touches, int touchType);
    // Advances the clock and moves every button's state on by one frame, the partner's too.
    void step(float dt);

    void touchesBegan(const ink::TouchSet& touches) override;
    void touchesMoved(const ink::TouchSet& touches) override;
    void touchesEnded(const ink::TouchSet& touches) override;
    void touchesCancelled(const ink::TouchSet& touches) override;

private:
    void addButton(HUDButton* button, short tag, int zOrder);

    std::vector<ink::RefPtr<HUDBufferItem>> buffer_;
    std::vector<ink::RefPtr<HUDButton>> buttons_;
    float clock_ = 0;
    HUDLayer* partnerControls_ = nullptr;  // a child
};
