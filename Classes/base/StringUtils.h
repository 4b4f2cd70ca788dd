#pragma once
// Text pieces and numbers as the game's data files write them. Every reader here accepts any
// text: what does not read as a number reads as 0, never as a crash or an overflow.

#include <string>
#include <string_view>
#include <vector>

namespace StringUtils {

// Splits at every `delimiter`: empty pieces between two delimiters are kept, a delimiter at
// the very end adds no piece, and an empty text gives no pieces.
std::vector<std::string> split(std::string_view text, char delimiter);

// In the manner of atoi (leading blanks, a sign, digits up to the first other character;
// no digits give 0), clamped to the int range instead of overflowing.
int toInt(const char* text);
// In the manner of strtof; no number, or one beyond the float range, gives 0.
float toFloat(const char* text);
// Truncates toward zero, clamped to the int range; NaN gives 0.
int truncate(double value);
// Boolean text: false when absent, empty or exactly "0", "false" or "NO"; true otherwise.
bool isTrue(const char* text);
// The stricter flag of movement files and save slots: exactly "YES".
bool isYes(const char* text);

}  // namespace StringUtils
