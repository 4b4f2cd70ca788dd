#pragma once
#include <memory>
#include <string>

#include "platform/launch/CommandLine.h"

namespace ink {
class AudioBackend;
class Backend;
}

// Sets up resources, preferences, randomness, audio and a window (or the headless runner),
// then runs the game until it ends. Returns the process exit code.
int runDesktopGame(const LaunchOptions& options);
// The same on a backend of the caller's (a scripted headless one, say); `options` still say
// whether the audio is played (a window) or recorded (headless).
int runDesktopGame(const LaunchOptions& options, std::unique_ptr<ink::Backend> backend);
