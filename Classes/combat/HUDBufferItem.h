#pragma once
// One press of an on-screen button, waiting in the command buffer for the hero to use it.

#include "engine/core/Ref.h"

class HUDBufferItem : public ink::Ref {
public:
    // `bufferedTime` is the touch layer's clock at the press.
    static HUDBufferItem* createWithCommand(short command, float bufferedTime);
    bool init(short command, float bufferedTime);

    short getCommand() const { return command_; }
    float getBufferedTime() const { return bufferedTime_; }

private:
    short command_ = 0;
    float bufferedTime_ = 0;
};
