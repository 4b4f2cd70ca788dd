// The desktop leaderboard file: any file is read or set aside whole; the scores read are the
// best first and at most as many as it keeps, and they survive a save and a new reading.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"
#include "platform/host/LocalLeaderboard.h"

namespace {
constexpr std::size_t kCapacity = 5;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    ink::LogBuffer::clear();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto file = fuzz::folder() / "leaderboard.xml";
    fuzz::emptyFolder();
    fuzz::writeFile(file, input);

    LocalLeaderboard board(file, kCapacity);
    if (fuzz::setAsideWhole(file, input) && !board.bestScores().empty()) std::abort();
    for (const auto& [mode, best] : board.bestScores()) {
        if (best.empty() || best.size() > kCapacity || !std::is_sorted(best.begin(), best.end(), std::greater<>()))
            std::abort();
    }
    // A best score always enters, so the board is written.
    board.submit(0, std::numeric_limits<std::int64_t>::max());
    const LocalLeaderboard again(file, kCapacity);
    if (again.bestScores() != board.bestScores()) std::abort();
    return 0;
}
