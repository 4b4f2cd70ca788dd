#pragma once
// What every run from the command line shares, the game's own and a replay's: the window (or
// the headless runner) and the audio, the screenshot asked for, and how a run fails.

#include <memory>
#include <string>

#include "engine/backends/Backend.h"
#include "engine/backends/sdl/SdlWindowBackend.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/RememberedWindow.h"

namespace ink {
class AudioBackend;
}

// The window at `placement` (or the headless runner, which goes only by the command line); no
// window is null, with the reason in the log.
std::unique_ptr<ink::Backend> makeDesktopBackendAt(const LaunchOptions& options, const ink::WindowPlacement& placement);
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
