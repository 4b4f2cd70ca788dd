// The desktop game's command line, arguments split at NUL bytes: any list of arguments is
// either refused with a message, or gives options the game can act on as they stand.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/launch/CommandLine.h"
#include "platform/launch/FrameSize.h"
#include "stage/GameScene.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void checkAccepted(const LaunchOptions& o) {
    check(o.frames >= 0 && o.stage >= 0 && (o.mode == 0 || o.mode == 1));
    check((o.windowWidth == 0 && o.windowHeight == 0) ||
          (isFrameSideAccepted(o.windowWidth) && isFrameSideAccepted(o.windowHeight)));
    check(o.headless || (o.frames == 0 && o.screenshot.empty()));
    check(!o.autoplays() || (o.stage == 0 && o.frames == 0 && o.screenshot.empty()));
    check(o.autoplaySurvival == 0 ||
          ((o.autoplaySurvival == 1 || o.autoplaySurvival == 2) && o.autoplayFirst == 0));
    check(o.autoplayFirst == 0 ||
          (o.autoplayFirst <= o.autoplayLast && o.autoplayLast <= GameScene::kLastStage));
    check(o.replayFile.empty() || (o.stage == 0 && !o.autoplays() && o.recordFile.empty()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back() += static_cast<char>(data[i]);
    }
    const CommandLineResult result = parseCommandLine(arguments);
    if (result.error.empty()) checkAccepted(result.options);
    return 0;
}
