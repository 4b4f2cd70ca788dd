#pragma once
// The stage's read-outs are built from image files; a missing or broken one must not take the
// stage down. The texture cache has already logged which file failed.

#include <string>

#include "engine/sprites/Sprite.h"

// The image as a sprite, or an empty sprite (showing nothing) when it cannot be loaded.
inline ink::Sprite* imageSprite(const std::string& file) {
    if (ink::Sprite* sprite = ink::Sprite::create(file)) return sprite;
    return ink::Sprite::create();
}
