/*
 * Splits text and reads numbers and flags from C strings, taking a null pointer as 0 or false. The
 * integer readers clamp before they convert, since an out-of-range conversion would not give a
 * usable int.
 */
#include "base/StringUtils.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace StringUtils {

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a,,b," gives "a", "" and "b": after the last comma start equals the size and the loop ends.
    while (start < text.size()) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            break;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

int toInt(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // Stopping here keeps magnitude far from overflow: 99999999999 stops at 9999999999 and is
        // clamped below. The extra 1 lets -2147483648 through exactly.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) break;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float toFloat(const char* text) {
    if (!text) return 0;
    const float value = std::strtof(text, nullptr);
    // Catches overflow to infinity as well as the texts "inf" and "nan".
    return std::isfinite(value) ? value : 0.0f;
}

int truncate(double value) {
    // NaN fails both comparisons below, and casting it to int is undefined.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

bool isTrue(const char* text) {
    return text && *text && std::strcmp(text, "0") != 0 && std::strcmp(text, "false") != 0 &&
           std::strcmp(text, "NO") != 0;
}

bool isYes(const char* text) { return text && std::strcmp(text, "YES") == 0; }

}  // namespace StringUtils
