#pragma once
// A door swinging open and shut for ever, on the stages of the sixth street.

#include "combat/GameObject.h"

class Door : public GameObject {
public:
    static constexpr const char* kFramePattern = "bg6_door%d.png";
    static constexpr int kFrameCount = 5;
    static constexpr float kFrameDelay = 0.05f;

    static Door* create();
    // False without its first frame.
    bool init() override;

private:
    ~Door() override = default;
};
