#pragma once
// A neon sign on the street's walls, flickering on and off for ever.

#include "combat/GameObject.h"

class NeonSign : public GameObject {
public:
    static constexpr const char* kOnFrame = "neonSign_on.png";
    static constexpr const char* kOffFrame = "neonSign_off.png";
    static constexpr float kFrameDelay = 0.5f;

    static NeonSign* create();
    // False without the lit frame.
    bool init() override;

private:
    ~NeonSign() override = default;
};
