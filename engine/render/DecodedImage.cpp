#include "engine/render/DecodedImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/SdlThreadStorage.h"

namespace ink {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

void prepareImageDecoding() {
    static const bool once = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifdef __GLIBC__
        // Decoded pictures of many megabytes come and go; mapped on their own, they go back
        // to the system when freed instead of staying in the heap, where glibc would put them
        // once its threshold had grown past their size.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
        return true;
    }();
    (void)once;
}

Pixels decodeImageFile(const std::string& path, std::string& error) {
    releaseSdlStorageWhenThreadEnds();
    Pixels loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
    Pixels rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) error = SDL_GetError();
    return rgba;
}

Pixels pixelsFromRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    Pixels pixels(SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) return nullptr;
    const std::size_t row = static_cast<std::size_t>(pixelsWide) * 4;
    for (int y = 0; y < pixelsHigh; ++y)
        std::memcpy(static_cast<unsigned char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(pixels->pitch) * y,
                    rgba + row * static_cast<std::size_t>(y), row);
    return pixels;
}

Pixels transparentPixels(int pixelsWide, int pixelsHigh) {
    // A new surface is cleared to zero: transparent black.
    return Pixels(SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32));
}

void DecodeJob::run() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) decode(lock);
}

bool DecodeJob::isDone() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

Pixels DecodeJob::take(std::string& error) {
    std::unique_lock lock(mutex_);
    if (state_ == State::Queued) decode(lock);
    done_.wait(lock, [this] { return state_ != State::Decoding; });
    state_ = State::Taken;
    error = error_;
    return std::move(pixels_);
}

void DecodeJob::decode(std::unique_lock<std::mutex>& lock) {
    state_ = State::Decoding;
    lock.unlock();
    std::string error;
    Pixels pixels = decodeImageFile(path_, error);
    lock.lock();
    pixels_ = std::move(pixels);
    error_ = std::move(error);
    state_ = State::Done;
    done_.notify_all();
}

}  // namespace ink
