#pragma once
// The online leaderboard's settings in the preferences: the server ("leaderboardUrl") and the
// player's name ("leaderboardName"), as the command line last gave them.

#include <string>

struct LaunchOptions;

// Stores what --leaderboard and --name give ("--leaderboard off" forgets the server).
void keepLeaderboardSettings(const LaunchOptions& options);
// The server kept; empty for none.
std::string leaderboardUrl();
