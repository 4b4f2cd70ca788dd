#pragma once
// The value tables shared by every object on a stage.

#include "combos/Commands.h"

// Status of a stage object; held as an int.
enum statusEnum {
    STATUS_STANDING = 1,
    STATUS_ATTACKING = 2,
    STATUS_WALKING = 3,
    STATUS_JUMPING = 4,
    STATUS_JUMP_ATTACKING = 5,
    STATUS_HURT = 6,
    STATUS_BLOCKING = 7,
    STATUS_DEAD = 8,
    STATUS_REACHING = 9,
    STATUS_IDLE_OBJECT = 10,
    STATUS_LIFTED = 11,
    STATUS_THROWN = 12,
    STATUS_EXPLODING = 13,
    STATUS_GETTING_UP = 14,
};

// Directions are also the movement commands 3 and 4.
enum : short {
    DIRECTION_LEFT = 3,
    DIRECTION_RIGHT = 4,
};

// Where an attack window strikes.
enum : short {
    ATTACK_POINT_TOP = 1,
    ATTACK_POINT_MIDDLE = 2,
    ATTACK_POINT_BOTTOM = 3,
    ATTACK_POINT_OTHER = 4,
};
