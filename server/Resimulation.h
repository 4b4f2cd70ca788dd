#pragma once
// Plays a submitted replay again with the game's own code and content, headless and with
// nothing drawn but its last frame, and says whether it counts: it must be a replay of this
// game version, finished (the hero fell, or the stage was cleared), no longer than a run may
// last, and play to its end exactly as recorded (every checkpoint's state and the end panel).
// The figures of a verified run are the re-simulation's own.
//
// It uses the process's engine, director and caches, so a worker runs it in a process of its
// own for each run (see VerifyProcess).

#include <cstdint>
#include <string>
#include <string_view>

#include "server/Verdict.h"

struct Replay;

// Two hours at 60 frames a second: no survival run or stage comes near it.
constexpr std::uint32_t kMaxRunFrames = 60u * 60 * 60 * 2;

// The play itself: its stage and where its random source began. Two files of one play are
// one run however else they differ.
std::string playSignature(const Replay& replay);

// A replay plays the same only at the screen width it was recorded at: the one its file names,
// else `designWidth` (480 or 568, the two widths the game lays its stages out for).
Verdict resimulate(std::string_view replayText, float designWidth, const std::string& resourcesDir);
