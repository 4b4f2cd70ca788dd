// A picture file's header, walked before anything is decoded: any file is refused with a log
// line, or gives a texture of a size a picture may have. The first byte picks what the rest
// follows (a PNG's signature, a JPEG's start, or nothing), so the walkers are reached at once.
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kJpegStart("\xff\xd8", 2);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    ink::LogBuffer::setEchoToStderr(false);
    ink::LogBuffer::clear();
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file;
    if (data[0] % 3 == 0) file = kPngSignature;
    else if (data[0] % 3 == 1) file = kJpegStart;
    file += rest;
    const auto path = fuzz::folder() / "picture";
    fuzz::writeFile(path, file);

    const ink::Texture2D* texture = ink::Texture2D::createWithImageFile(path.string());
    if (texture) {
        const int wide = texture->pixelsWide(), high = texture->pixelsHigh();
        if (wide <= 0 || high <= 0 || wide > ink::Texture2D::kMaxPixelsWide || high > ink::Texture2D::kMaxPixelsWide ||
            static_cast<long long>(wide) * high > ink::Texture2D::kMaxPixels)
            std::abort();
    } else if (ink::LogBuffer::lines().empty()) {
        std::abort();  // refused without a word
    }
    ink::AutoreleasePool::shared().drain();
    return 0;
}
