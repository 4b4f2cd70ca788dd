#pragma once
// A run that cannot start says why in the game's own window, besides standard error: a player
// who started the game from the desktop's menu has no terminal to read. The message stays
// until the player closes the window, presses a key or a pad button, or clicks (or the process
// is asked to stop).

#include <string>

struct LaunchOptions;

// False when no window could be opened (the log says why).
bool showProblemInWindow(const LaunchOptions& options, const std::string& title, const std::string& message);
