#pragma once
#include "platform/launch/CommandLine.h"

// Sets up resources, preferences, randomness, audio and a window (or the headless runner),
// then runs the game until it ends. Returns the process exit code.
int runDesktopGame(const LaunchOptions& options);
