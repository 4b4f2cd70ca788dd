/*
 * Fills in a buffered button press with the command and clock time its caller supplies.
 */
#include "combat/HUDBufferItem.h"

HUDBufferItem* HUDBufferItem::createWithCommand(short command, float bufferedTime) {
    return ink::createAutoreleased<HUDBufferItem>(command, bufferedTime);
}

bool HUDBufferItem::init(short command, float bufferedTime) {
    command_ = command;
    bufferedTime_ = bufferedTime;
    return true;
}
