#pragma once
// What a player may be called on the boards, and what a player's token looks like (the game
// makes one on first use: 32 random hexadecimal digits). Shared by the server and the game.

#include <string>

// 1 to 16 letters, digits, spaces, '-' and '_', not beginning or ending with a space. Empty
// when `name` is fine; else what is wrong with it, for the player.
std::string nameProblem(const std::string& name);
// 32 to 64 lower-case hexadecimal digits.
bool isPlayerToken(const std::string& token);
