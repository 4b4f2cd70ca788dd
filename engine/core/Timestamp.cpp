/*
 * Formats the current local time into a stack buffer; the 15 characters and terminator fit its 32
 * bytes.
 */
#include "engine/core/Timestamp.h"

#include <ctime>

namespace ink {

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace ink
