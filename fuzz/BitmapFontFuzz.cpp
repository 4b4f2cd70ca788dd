// Feeds arbitrary text to the bitmap-font reader: whatever it accepts must be safe to lay out.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/BitmapFont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ink::LogBuffer::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ink::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    return 0;
}
