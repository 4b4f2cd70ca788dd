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

// The window (or the headless runner) and the audio the options ask for; no window is null,
// with the reason in the log.
std::unique_ptr<ink::Backend> makeDesktopBackend(const LaunchOptions& options);
std::unique_ptr<ink::AudioBackend> makeDesktopAudio(const LaunchOptions& options);
// "stickbrawl: <message>" on standard error; gives the exit code 1.
int failDesktopRun(const std::string& message);
// Writes the last frame to the --screenshot file when the options name one (the command line
// allows it only with --headless); false, with the reason said, when it could not.
bool saveAskedScreenshot(const LaunchOptions& options, ink::Backend& backend);
// A stage started from the command line that cannot be built ends the run with the reason and
// sets `stageFailed`, instead of falling back to a menu.
void endRunIfStageFails(bool& stageFailed);
