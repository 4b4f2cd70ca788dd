#pragma once
// The options panel's row for recording replays: the caption on the left, the switch (ON or
// OFF) on the right under the sliders. The switch is the preference itself ("recordReplays",
// see ReplayRecorder): it is stored the moment it is pressed, and every stage played while it
// is on goes into the data folder's "replays" folder.

#include "engine/scene/Node.h"

namespace ink {
class MenuItemLabel;
}

class RecordSwitch : public ink::Node {
public:
    // The row's top edge at `top` (design points) across the whole window.
    static RecordSwitch* create(float top);
    using Node::init;
    bool init(float top);

    bool isOn() const;
    void toggle();

private:
    void showState();

    ink::MenuItemLabel* value_ = nullptr;
};
