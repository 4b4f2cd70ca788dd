#pragma once
// A horizontal carousel: a row of buttons, one at the window's centre at a time. A drag moves
// the row; on release it glides until the nearest button is centred, and that button reports
// itself active. Buttons shrink with their distance from the centre.
//
// For the keyboard and the gamepad the carousel is one focusable: the focus mark outlines the
// centred button, left and right turn the row by one button, and a press taps it.

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Focusable.h"
#include "ui/VmScrollLayerButton.h"

class VmScrollLayer : public ink::Layer, public ink::Focusable {
public:
    // Points per second of the glide that centres a button.
    static constexpr float kGlideSpeed = 1000;

    static VmScrollLayer* create();
    bool init() override;

    // Set before adding buttons.
    void setSpacing(float value) { spacing = value; }
    void setMinScale(float value) { minScale = value; }
    void setMaxScale(float value) { maxScale = value; }
    float getSpacing() const { return spacing; }

    // Places the button after the last one.
    void addButton(VmScrollLayerButton* button);
    // Places an empty button (see VmScrollLayerButton::createEmpty) that calls `clicked` after
    // the last one, and gives it back.
    VmScrollLayerButton* addButton(const std::string& name, VmScrollLayerButton::Handler clicked);
    const std::vector<ink::RefPtr<VmScrollLayerButton>>& getButtons() const { return buttons; }

    // Centres button `index` at once and reports it active.
    void setActiveItem(int index);
    // The centred button when the touch lies on it, else none.
    VmScrollLayerButton* hasClickedButton(ink::Touch* touch) const;
    // Reports the button the row now centres exactly.
    void onActive();

    void update(float dt) override;
    bool touchBegan(ink::Touch* touch) override;
    void touchMoved(ink::Touch* touch) override;
    void touchEnded(ink::Touch* touch) override;
    void touchCancelled(ink::Touch* touch) override;

    bool canTakeFocus() const override;
    ink::Rect focusFrame() const override;
    bool steerFocus(ink::FocusDirection direction) override;

protected:
    ~VmScrollLayer() override = default;

private:
    // The row position that centres button `index`.
    ink::Vec2 centringPosition(int index) const;
    float windowX(const VmScrollLayerButton& button) const;
    // The button nearest to the centre; the first of equal ones; -1 when none is within a window
    // width of it.
    int nearestButton() const;
    void glideTo(int index);

    std::vector<ink::RefPtr<VmScrollLayerButton>> buttons;
    float spacing = 0;
    float minScale = 0.5f;
    float maxScale = 1.0f;
    // The button the row rests on or glides to.
    int activeIndex = -1;
};
