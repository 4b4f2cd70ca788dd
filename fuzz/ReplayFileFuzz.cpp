// Replay files: any input is a replay or is refused with a reason, never half-read; and a replay
// read and written out again reads back to the very same text. The input is also tried with the
// checksum it would need, so what lies behind the checksum is read too, not only refused.
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/Fnv64.h"
#include "replay/ReplayFile.h"

namespace {

constexpr std::string_view kVersion = "0.1";

void readAndWriteBack(std::string_view text) {
    const ReplayReading reading = readReplay(text, kVersion);
    if (!reading.replay) {
        if (reading.problem.empty()) std::abort();
        return;
    }
    const std::string written = writeReplay(*reading.replay);
    const ReplayReading again = readReplay(written, kVersion);
    if (!again.replay || writeReplay(*again.replay) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readAndWriteBack(text);
    readAndWriteBack(text + "sum " + digestText(Fnv64::of(text)) + "\n");
    return 0;
}
