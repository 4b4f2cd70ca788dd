#include "engine/render/DecodedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/core/WorkerPool.h"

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
        // Pictures of many megabytes come and go; mapped on their own, they go back to the
        // system when freed instead of staying in the heap, where glibc would put them once
        // its threshold had grown past their size.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        // Fixing that threshold fixes the one for giving the heap's top back too, at 128 KB:
        // the software renderer's scratch pictures of every frame (a sprite turned or
        // mirrored) would then go back to the system and fault in again, frame after frame.
        mallopt(M_TRIM_THRESHOLD, 4 << 20);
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

// A picture read from the top, some rows at a time, as RGBA.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next `rows` rows into `into`, `pitch` bytes apart; false, with `error`, when the
    // data turns out damaged.
    virtual bool read(unsigned char* into, int pitch, int rows, std::string& error) = 0;

    int width = 0;
    int height = 0;
};

namespace {

// A PNG streamed through libpng: only the rows asked for are ever in memory. Its colours come
// out as the image library gives them (16-bit channels cut to 8, palettes, grey and a
// transparent colour widened to RGBA; no gamma), so a picture looks the same whichever way
// it is read.
class PngRows final : public RowSource {
public:
    enum class Opened { Rows, Other, Failed };

    ~PngRows() override {
        if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
        if (file_) std::fclose(file_);
    }

    // Other: not a PNG, or an interlaced one, whose rows come in several passes.
    Opened open(const std::string& path) {
        file_ = std::fopen(path.c_str(), "rb");
        if (!file_) {
            std::snprintf(message_, sizeof message_, "cannot open the file");
            return Opened::Failed;
        }
        unsigned char signature[8];
        if (std::fread(signature, 1, sizeof signature, file_) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
            return Opened::Other;
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, message_, failed, warned);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            std::snprintf(message_, sizeof message_, "out of memory");
            return Opened::Failed;
        }
        return readHeader();
    }

    bool read(unsigned char* into, int pitch, int rows, std::string& error) override {
        // libpng reports damage by jumping back here; nothing with a destructor lives between.
        if (setjmp(png_jmpbuf(png_))) {
            error = message_;
            return false;
        }
        for (int y = 0; y < rows; ++y) png_read_row(png_, into + static_cast<std::ptrdiff_t>(y) * pitch, nullptr);
        return true;
    }

    const char* message() const { return message_; }

private:
    [[noreturn]] static void failed(png_structp png, png_const_charp message) {
        std::snprintf(static_cast<char*>(png_get_error_ptr(png)), kMessageSize, "%s", message);
        png_longjmp(png, 1);
    }
    static void warned(png_structp, png_const_charp) {}

    Opened readHeader() {
        if (setjmp(png_jmpbuf(png_))) return Opened::Failed;
        png_init_io(png_, file_);
        png_set_sig_bytes(png_, 8);
        png_read_info(png_, info_);
        png_uint_32 wide = 0, high = 0;
        int depth = 0, colours = 0, interlace = 0;
        png_get_IHDR(png_, info_, &wide, &high, &depth, &colours, &interlace, nullptr, nullptr);
        if (interlace != PNG_INTERLACE_NONE) return Opened::Other;
        if (depth == 16) png_set_strip_16(png_);
        if (colours == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png_);
        if (colours == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png_);
        const bool keyed = png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
        if (keyed) png_set_tRNS_to_alpha(png_);
        if (colours == PNG_COLOR_TYPE_GRAY || colours == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png_);
        if (!(colours & PNG_COLOR_MASK_ALPHA) && !keyed) png_set_filler(png_, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png_, info_);
        if (png_get_rowbytes(png_, info_) != static_cast<std::size_t>(wide) * 4) {
            std::snprintf(message_, sizeof message_, "its rows do not come out as RGBA");
            return Opened::Failed;
        }
        width = static_cast<int>(wide);
        height = static_cast<int>(high);
        return Opened::Rows;
    }

    static constexpr std::size_t kMessageSize = 200;
    std::FILE* file_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    char message_[kMessageSize] = "";
};

// A JPEG, or an interlaced PNG: decoded whole by the image library, handed out in rows.
class WholePicture final : public RowSource {
public:
    explicit WholePicture(Pixels pixels) : pixels_(std::move(pixels)) {
        width = pixels_->w;
        height = pixels_->h;
    }

    bool read(unsigned char* into, int pitch, int rows, std::string&) override {
        const auto* from = static_cast<const unsigned char*>(pixels_->pixels);
        for (int y = 0; y < rows; ++y, ++next_)
            std::memcpy(into + static_cast<std::ptrdiff_t>(y) * pitch,
                        from + static_cast<std::ptrdiff_t>(next_) * pixels_->pitch, static_cast<std::size_t>(width) * 4);
        return true;
    }

private:
    Pixels pixels_;
    int next_ = 0;
};

std::unique_ptr<RowSource> openRows(const std::string& path, std::string& error) {
    auto png = std::make_unique<PngRows>();
    switch (png->open(path)) {
        case PngRows::Opened::Rows: return png;
        case PngRows::Opened::Failed: error = png->message(); return nullptr;
        case PngRows::Opened::Other: break;
    }
    Pixels pixels = decodeImageFile(path, error);
    return pixels ? std::make_unique<WholePicture>(std::move(pixels)) : nullptr;
}

}  // namespace

DecodeJob::DecodeJob(std::string path, int pixelsWide, int pixelsHigh)
    : path_(std::move(path)), width_(pixelsWide), height_(pixelsHigh),
      bandRows_(std::max(1, static_cast<int>(kBandBytes / (static_cast<std::size_t>(pixelsWide) * 4)))) {}

DecodeJob::~DecodeJob() = default;

void DecodeJob::schedule() {
    WorkerPool::shared().submit([job = shared_from_this()] { job->run(); });
}

void DecodeJob::run() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Queued) return;
    state_ = State::Decoding;
    while (ready_.size() < kBandsAhead) {
        lock.unlock();
        Band band = newBand();
        const bool decoded = decodeBand(band);
        lock.lock();
        if (state_ == State::Cancelled) return;
        if (!decoded) {
            state_ = State::Finished;
            changed_.notify_all();
            return;
        }
        ready_.push_back(std::move(band));
        if (nextTop_ >= height_) state_ = State::Finished;
        changed_.notify_all();
        if (state_ == State::Finished) return;
    }
    // The main thread sends the job back to the queue when it has taken a band.
    state_ = State::Paused;
    changed_.notify_all();
}

void DecodeJob::cancel() {
    std::lock_guard lock(mutex_);
    state_ = State::Cancelled;
    ready_.clear();
    spare_.clear();
    changed_.notify_all();
}

bool DecodeJob::deliver(const std::function<void(const Band&)>& take, bool wait, std::string& error) {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!ready_.empty()) {
            Band band = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            take(band);
            lock.lock();
            if (state_ != State::Cancelled) spare_.push_back(std::move(band.pixels));
        }
        if ((state_ == State::Queued || state_ == State::Paused) && wait) decodeRest(lock, take);
        if (state_ == State::Finished || state_ == State::Cancelled) {
            error = error_;
            return true;
        }
        if (state_ == State::Paused) {
            state_ = State::Queued;
            schedule();
        }
        if (!wait) return false;
        changed_.wait(lock);
    }
}

bool DecodeJob::hasNews() {
    std::lock_guard lock(mutex_);
    return !ready_.empty() || state_ == State::Finished || state_ == State::Cancelled;
}

void DecodeJob::decodeRest(std::unique_lock<std::mutex>& lock, const std::function<void(const Band&)>& take) {
    // No worker is at it: decoding here is quicker than waiting for one.
    state_ = State::Decoding;
    lock.unlock();
    Band band = newBand();
    while (nextTop_ < height_ && decodeBand(band)) take(band);
    lock.lock();
    spare_.push_back(std::move(band.pixels));
    state_ = State::Finished;
}

bool DecodeJob::decodeBand(Band& band) {
    std::string error;
    if (!source_ && nextTop_ == 0) {
        source_ = openRows(path_, error);
        if (source_ && (source_->width != width_ || source_->height != height_))
            error = "it decoded to " + std::to_string(source_->width) + " x " + std::to_string(source_->height) +
                    " pixels, not the size its header declared";
    }
    band.top = nextTop_;
    band.rows = std::min(bandRows_, height_ - nextTop_);
    if (error.empty() && source_ && source_->read(band.pixels.get(), band.pitch, band.rows, error)) {
        nextTop_ += band.rows;
        return true;
    }
    // What is left of the file is of no use.
    source_.reset();
    nextTop_ = height_;
    std::lock_guard lock(mutex_);
    error_ = error;
    return false;
}

Band DecodeJob::newBand() {
    Band band{0, 0, width_ * 4, nullptr};
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            band.pixels = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    if (!band.pixels)
        band.pixels = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(bandRows_) * band.pitch);
    return band;
}

}  // namespace ink
