#pragma once
// --submit FILE: sends a replay to the online leaderboard as the player (the name and token in
// the preferences of the host installed, the data folder's, made there on first use), waits for the server's verdict and
// prints "accepted: score N, rank R" (exit code 0) or "refused: REASON" (exit code 1).

struct LaunchOptions;

int runSubmit(const LaunchOptions& options);
