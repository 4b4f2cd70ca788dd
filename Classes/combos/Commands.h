#pragma once
// What a hero can be told to do.

// Control commands: a touch button's tag is its command; combo nodes match them.
enum : short {
    COMMAND_NONE = -1,
    COMMAND_PUNCH = 0,
    COMMAND_KICK = 1,
    COMMAND_JUMP = 2,
    COMMAND_LEFT = 3,
    COMMAND_RIGHT = 4,
    COMMAND_HOLD = 5,
    COMMAND_ARROW = 6,
    COMMAND_JUMP_KICK = 7,
    COMMAND_DEADLY_ATTACK = 9,
};
