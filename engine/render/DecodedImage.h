#pragma once
// Pictures decoded to RGBA away from the main thread. Decoding is pure work on bytes; only the
// upload to the drawing device has to happen on the main thread, at the texture's first draw
// or while a loading screen shows.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Surface;

namespace ink {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
// RGBA pixels, rows from the top, each `pitch` bytes apart.
using Pixels = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The file's pixels; null, with `error` saying why, when it cannot be decoded. Safe on any
// thread once prepareImageDecoding() has run on the main one.
Pixels decodeImageFile(const std::string& path, std::string& error);
// A copy of `rgba`, w * h pixels packed; null when it cannot be had.
Pixels pixelsFromRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh);
// Clear pixels, for a picture whose file went bad after it was registered.
Pixels transparentPixels(int pixelsWide, int pixelsHigh);
// The image library sets itself up once, before threads use it.
void prepareImageDecoding();

// One file decoded on a worker. Whoever comes first decodes it: a worker that picks the job
// up, or the main thread when it needs the pixels before any worker got to them, so a draw
// never waits behind other pictures in the queue.
class DecodeJob {
public:
    explicit DecodeJob(std::string path) : path_(std::move(path)) {}

    // On a worker; does nothing when the main thread has taken the job over.
    void run();
    // Decoded, and not taken yet.
    bool isDone() const;
    // The pixels: decoded here when no worker started, else waited for. `error` says why
    // they are null.
    Pixels take(std::string& error);

private:
    enum class State { Queued, Decoding, Done, Taken };
    // Decodes outside the lock; the state goes to Done.
    void decode(std::unique_lock<std::mutex>& lock);

    const std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    Pixels pixels_;
    std::string error_;
};

}  // namespace ink
