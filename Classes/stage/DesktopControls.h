#pragma once
// Keys and gamepad buttons play the stage through its on-screen buttons: an input held is a
// finger held on its button's centre (a touch of its own, begun when the first input of that
// button goes down and ended when the last comes up), so exclusive pairs and slide rules work
// exactly as with fingers. Inputs do nothing while no stage controls are on the screen, while
// they are hidden, while the game is paused or once the stage's end panel shows, so a key never
// taps a menu; they are then left to the menu controls.

#include <string>
#include <vector>

#include "app/ControlBindings.h"
#include "app/ControlInputs.h"
#include "engine/math/Geometry.h"

class GameScene;
class HUDLayer;

class DesktopControls {
public:
    // True when the stage took the input (or the release of one it took). Pad inputs include
    // the stick's sides and the triggers (see PadAxisInputs).
    // Keys play the first player's bindings, or the second player's; a pad plays those of
    // `player`, whose pad it is (see PadPlayers).
    bool keyChanged(int key, bool down);
    bool padButtonChanged(int button, bool down, int player = 0);
    // Whether stage controls on the screen take presses now.
    static bool stageTakesInput();
    // The second player's controls on the running stage, or null.
    static HUDLayer* partnerControls();
    static GameScene* runningStage();
    // Lifts every finger the inputs hold, e.g. when the window loses focus or a pad is unplugged.
    void releaseAll();

private:
    // 0: the first player, whose inputs are fingers on the touch layer; 1: the second, whose
    // inputs press their own hidden controls directly.
    struct Held {
        bool pad;
        int code;
        int player;
        short command;
    };
    struct Finger {
        int player;
        short command;
        ink::Vec2 at;
    };

    bool inputChanged(bool pad, int code, bool down, int padPlayer);
    // False when no stage controls of `player` take presses now.
    bool press(int player, short command);
    void lift(int player, short command);
    static HUDLayer* runningControls();

    std::vector<Held> held_;
    std::vector<Finger> fingers_;
};
