// "credit.txt": any text rolls as the ending's credits, laid out in the credits' font at a
// size that is a size (finite, not negative), however long its lines, whatever its bytes.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/EndingScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ink::LogBuffer::setEchoToStderr(false);
    ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ink::LabelBMFont* roll = EndingScene::creditRoll(text);
    if (!roll) std::abort();  // the font is there: any text must roll
    const ink::Rect box = roll->getBoundingBox();
    for (const float side : {box.size.width, box.size.height})
        if (!std::isfinite(side) || side < 0) std::abort();
    if (!std::isfinite(box.origin.x) || !std::isfinite(box.origin.y)) std::abort();
    ink::AutoreleasePool::shared().drain();
    return 0;
}
