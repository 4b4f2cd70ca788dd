#pragma once
// The read-out over a replay: a thin dark strip along the bottom of the screen saying what is
// playing and where it stands (frame, speed, paused, the end), with the keys that drive it on
// the right when there are keys to press.

#include <string>

#include "engine/scene/Node.h"

namespace ink {
class LabelBMFont;
class LayerColor;
}  // namespace ink

class ReplayOverlay : public ink::Node {
public:
    static ReplayOverlay* create(bool showKeys);
    using Node::init;
    bool init(bool showKeys);

    // `warning` shows the line in the alarm colour (the replay has gone its own way).
    void setStatus(const std::string& line, bool warning);

private:
    ink::LayerColor* backdrop_ = nullptr;
    ink::LabelBMFont* status_ = nullptr;
    ink::LabelBMFont* keys_ = nullptr;  // null without keys
};
