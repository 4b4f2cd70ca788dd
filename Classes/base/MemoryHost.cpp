/*
 * Appends each score report to a list, in call order.
 */
#include "base/MemoryHost.h"

void MemoryHost::updateTopScoreLeaderboard(int mode, std::int64_t score) {
    scoreReports_.push_back({mode, score});
}
