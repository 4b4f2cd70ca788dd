#pragma once
// The splash a struck character shows where it was hit: six quick frames, then it is gone.
// Successive splashes take turns among three looks.

#include <string>

#include "engine/sprites/Sprite.h"

class BloodEffect : public ink::Sprite {
public:
    static constexpr int kFrameCount = 6;
    static constexpr float kFrameDelay = 0.03f;

    static BloodEffect* create();
    bool init() override;

    // Frame `frame` (0 to 5) of splash look `look` (0 to 2): "blood_a_0000.png" and so on.
    static std::string frameName(int look, int frame);
    // The look the last splash of the process took (each new one takes the next); a replay
    // starts from the one its recording started at.
    static int getLastLook();
    static void setLastLook(int look);
};
