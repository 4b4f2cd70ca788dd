#pragma once
// Who plays on the online leaderboard, as the game's preferences keep it: the server's address,
// the player's name on the boards and the token that owns the name (the game makes one on first
// use: 32 random hexadecimal digits), with the rules each must follow. Shared by the game's
// options, its command line and host, and the server.

#include <cstddef>
#include <string>

namespace online {

// The preference keys.
constexpr const char* kAddressKey = "leaderboardUrl";
constexpr const char* kNameKey = "leaderboardName";
constexpr const char* kTokenKey = "leaderboardToken";

constexpr std::size_t kMaxNameLength = 16;

}  // namespace online

// 1 to 16 letters, digits, spaces, '-' and '_', not beginning or ending with a space. Empty
// when `name` is fine; else what is wrong with it, for the player.
std::string nameProblem(const std::string& name);
// Whether a character may stand in a name at all.
bool allowedInName(char c);
// "http://host[:port][/path]" or "https://...", the host of letters, digits, '.' and '-', the
// port 1 to 65535. Empty when `address` is fine; else what is wrong with it, for the player.
std::string addressProblem(const std::string& address);
// 32 to 64 lower-case hexadecimal digits.
bool isPlayerToken(const std::string& token);
