#pragma once
// Pictures decoded to RGBA away from the main thread, a band of rows at a time. Decoding is
// pure work on bytes; only the upload to the drawing device has to happen on the main thread,
// and it takes each band as it comes, so a picture on its way to the device is never held
// whole twice: the device's copy and a few bands, no more.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Surface;

namespace ink {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
// RGBA pixels, rows from the top, each `pitch` bytes apart.
using Pixels = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The file's pixels, whole; null, with `error` saying why, when it cannot be decoded. Safe on
// any thread once prepareImageDecoding() has run on the main one.
Pixels decodeImageFile(const std::string& path, std::string& error);
// A copy of `rgba`, w * h pixels packed; null when it cannot be had.
Pixels pixelsFromRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh);
// Clear pixels, for a picture whose file went bad after it was registered.
Pixels transparentPixels(int pixelsWide, int pixelsHigh);
// The image library sets itself up once, before threads use it.
void prepareImageDecoding();

// Rows `top` to `top + rows - 1` of a picture, RGBA, packed: `pitch` is the width times 4.
struct Band {
    int top = 0;
    int rows = 0;
    int pitch = 0;
    std::unique_ptr<unsigned char[]> pixels;
};

class RowSource;

// One file decoded band by band, top first. Whoever comes first decodes it: a worker that picks
// the job up, or the main thread when it needs the picture before any worker got to it, so a
// draw never waits behind other pictures in the queue. A worker goes at most kBandsAhead bands
// ahead of the main thread, which takes them as its frames come; then it leaves the job, which
// goes back into the pool's queue once the main thread has made room, so no worker ever waits
// for the main thread.
class DecodeJob : public std::enable_shared_from_this<DecodeJob> {
public:
    static constexpr std::size_t kBandBytes = 512u << 10;
    static constexpr std::size_t kBandsAhead = 2;

    // The file must decode to `pixelsWide` x `pixelsHigh`, the size its header declared.
    DecodeJob(std::string path, int pixelsWide, int pixelsHigh);
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // Puts the job in the shared worker pool's queue.
    void schedule();
    // On a worker: decodes bands while there is room for them ahead of the main thread. Does
    // nothing when the main thread has taken the job over or it was cancelled.
    void run();
    // The bands are no longer wanted: a worker at it stops at its next band.
    void cancel();

    // On the main thread: hands the bands decoded so far to `take`, in order; with `wait`, every
    // band to the last, waiting for the worker at it or decoding them here when none is. True
    // once the last band was handed over, or decoding stopped early: then `error` says why
    // (damaged data, or a size other than the one declared) and the rest never comes.
    bool deliver(const std::function<void(const Band&)>& take, bool wait, std::string& error);
    // On the main thread: deliver would hand over a band, or has nothing more to come.
    bool hasNews();

private:
    // Queued: in the pool's queue, or not given to it yet. Paused: kBandsAhead bands wait,
    // nobody decodes and the job is in no queue.
    enum class State { Queued, Decoding, Paused, Finished, Cancelled };
    // By whoever set Decoding, outside the lock: the next band; false, with error_ set, when
    // the file cannot be decoded.
    bool decodeBand(Band& band);
    // A band buffer for the next band: a spare one, or a new one.
    Band newBand();
    // On the main thread, with the job taken over: every band left, straight to `take`.
    void decodeRest(std::unique_lock<std::mutex>& lock, const std::function<void(const Band&)>& take);

    const std::string path_;
    const int width_;
    const int height_;
    const int bandRows_;  // kBandBytes of rows, at least one
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Queued;
    std::deque<Band> ready_;                               // decoded, not handed over yet
    std::vector<std::unique_ptr<unsigned char[]>> spare_;  // handed over, for the next bands
    std::string error_;
    // Touched only by whoever decodes (the state says who), so outside the lock.
    std::unique_ptr<RowSource> source_;
    int nextTop_ = 0;
};

}  // namespace ink
