/*
 * Checks the names and tokens that players send, one character at a time against fixed ASCII
 * ranges, so the locale plays no part.
 */
#include "platform/host/PlayerName.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxNameLength = 16;

bool allowedInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

}  // namespace

std::string nameProblem(const std::string& name) {
    // Must stay ahead of the last check, since front() and back() need at least one character.
    if (name.empty()) return "a name is needed";
    if (name.size() > kMaxNameLength) return "a name has at most 16 characters";
    if (!std::all_of(name.begin(), name.end(), allowedInName))
        return "a name has only letters, digits, spaces, '-' and '_'";
    if (name.front() == ' ' || name.back() == ' ') return "a name does not begin or end with a space";
    return {};
}

// Both the length and the alphabet must fit, so a token with upper-case A to F fails.
bool isPlayerToken(const std::string& token) {
    return token.size() >= 32 && token.size() <= 64 &&
           std::all_of(token.begin(), token.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
