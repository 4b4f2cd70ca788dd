#pragma once
// Each run is re-simulated in a process of its own (this program, started again with
// --verify), under a CPU-time and a memory limit and a wall-clock deadline, so a replay built to
// run forever, eat the memory or crash the game costs one refused run and never a worker.

#include <chrono>
#include <string>

#include "server/Verdict.h"

struct VerifyLimits {
    int cpuSeconds = 60;
    long memoryBytes = 1L << 30;
    std::chrono::seconds deadline{120};
};

// Plays on the screen the file names (its "screen" line). A file from before the game kept it
// is tried on the 480-point screen first and on the 568-point one when the play diverges
// there; such a run that diverges on both is refused with the later divergence.
Verdict verifyInChildProcess(const std::string& replayText, const std::string& resourcesDir,
                             const VerifyLimits& limits);

// The child's side: reads the replay from standard input, prints the verdict as JSON.
int runVerifyChild(float designWidth, const std::string& resourcesDir);
