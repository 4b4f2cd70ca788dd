#pragma once
// The game's version, as the build names it ("0.2"): replays play only on the version that
// recorded them.

const char* gameVersion();
