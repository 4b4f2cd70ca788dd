#pragma once
// Something on a screen that the keyboard and the gamepad can reach: arrows move a focus mark
// between focusables, the press key taps the focused one. Menu items and sliders are
// focusable; a widget of the game's becomes focusable by deriving from this as well as from
// its node class.
//
// Pressing is a touch on the frame's centre through the touch dispatcher (began when the key
// goes down, ended when it comes up), so a button behaves the same whichever way it is pressed.

#include "engine/math/Geometry.h"

namespace ink {

class Node;
class Sprite;

enum class FocusDirection { Left, Right, Up, Down };

class Focusable {
public:
    virtual ~Focusable() = default;

    // Whether it can take the focus now (shown, enabled, taking touches). Only nodes on the
    // running scene are asked.
    virtual bool canTakeFocus() const = 0;
    // The area the focus mark outlines and the press touches, in world (design) points.
    virtual Rect focusFrame() const = 0;
    // A direction the focusable uses itself (a slider's value, a carousel's turn). False lets
    // the focus move on to a neighbour.
    virtual bool steerFocus(FocusDirection) { return false; }
    // Called when the focus arrives, e.g. so that a list scrolls the focused cell into view.
    virtual void focusGained() {}
    // The picture whose edge the focus mark follows; none: the mark is a rounded frame around
    // the focus frame.
    virtual const Sprite* focusPicture() const { return nullptr; }
    // A focusable packed too close among others for an outline around it (a row of a table)
    // shows the mark itself, told when it comes and goes; the navigator then draws none.
    virtual bool marksItself() const { return false; }
    virtual void setMarked(bool) {}
};

// The node's content rectangle in world points (the box around it, if it is turned).
Rect worldFrameOf(const Node& node);

}  // namespace ink
