#pragma once
// --replay: a recorded stage played back, in a window or headless, over a save slot of its own
// in memory (the player's saves are never touched). A file that cannot be replayed is refused
// before anything starts, with its name and the reason.

struct LaunchOptions;

// Prints what the replay came to against the recording. Exit code 0 when it was what the
// recording was as far as it played (to the end, to --frames, or until the window closed); 1
// when it was refused, its stage could not be built or it went its own way.
int runReplay(const LaunchOptions& options);
