#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Textures that hold a device copy, so a renderer on its way out can take its copies back.
// Never destroyed: cached textures die at exit, after ordinary statics.
std::vector<const Texture2D*>& texturesOnDevices() {
    static auto* textures = new std::vector<const Texture2D*>();
    return *textures;
}

SDL_ScaleMode scaleMode(bool aliased) { return aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

}  // namespace

float Texture2D::coordinateOf(float texels, float side) {
    const double exact = static_cast<double>(texels) / static_cast<double>(side);
    const auto coordinate = static_cast<float>(exact);
    return coordinate < exact ? std::nextafter(coordinate, 2.0f) : coordinate;
}

Texture2D* Texture2D::createWithRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    return createAutoreleased<Texture2D>(rgba, pixelsWide, pixelsHigh);
}

namespace {

// What a picture file declares before it is decoded.
struct ImageHeader {
    int width = 0;
    int height = 0;
};

int bigEndian16(const unsigned char* bytes) { return bytes[0] << 8 | bytes[1]; }

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

// A PNG's size from its header, after walking its chunks: a file cut short or with a broken
// chunk chain is refused here, before it is registered, rather than drawn empty later.
std::optional<ImageHeader> readPngHeader(std::ifstream& in, std::uintmax_t fileSize, const std::string& path) {
    const auto broken = [&](const char* why) -> std::optional<ImageHeader> {
        log("Texture2D: \"%s\" is not a whole PNG (%s); refused", path.c_str(), why);
        return std::nullopt;
    };
    ImageHeader header;
    std::uintmax_t at = 8;
    bool sawData = false;
    for (bool first = true;; first = false) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return broken("it ends inside a chunk");
        const std::uint32_t length = bigEndian32(chunk);
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (length > 0x7fffffffu || at + 12 + length > fileSize) return broken("it ends inside a chunk");
        if (first != (type == "IHDR")) return broken("its header chunk is not first");
        if (type == "IHDR") {
            unsigned char size[8];
            if (length != 13 || !in.read(reinterpret_cast<char*>(size), sizeof size)) return broken("its header is damaged");
            header.width = static_cast<int>(std::min<std::uint32_t>(bigEndian32(size), 0x7fffffffu));
            header.height = static_cast<int>(std::min<std::uint32_t>(bigEndian32(size + 4), 0x7fffffffu));
        }
        sawData = sawData || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (!sawData) return broken("it holds no picture data");
    return header;
}

// A JPEG's size from its frame header; a file that does not end with the end-of-image marker
// was cut short, and would decode with grey where its lower rows should be.
std::optional<ImageHeader> readJpegHeader(std::ifstream& in, std::uintmax_t fileSize, const std::string& path) {
    const auto broken = [&](const char* why) -> std::optional<ImageHeader> {
        log("Texture2D: \"%s\" is not a whole JPEG (%s); refused", path.c_str(), why);
        return std::nullopt;
    };
    unsigned char end[2];
    in.seekg(static_cast<std::streamoff>(fileSize - 2));
    if (!in.read(reinterpret_cast<char*>(end), 2) || end[0] != 0xff || end[1] != 0xd9) return broken("it is cut short");
    std::uintmax_t at = 2;
    for (;;) {
        unsigned char segment[9];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(segment), 4) || segment[0] != 0xff) return broken("it has no frame header");
        const unsigned char marker = segment[1];
        const int length = bigEndian16(segment + 2);
        // Start of frame: every 0xC0 to 0xCF but the tables (0xC4, 0xC8, 0xCC).
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            if (length < 7 || !in.read(reinterpret_cast<char*>(segment + 4), 5)) return broken("its frame header is damaged");
            return ImageHeader{bigEndian16(segment + 7), bigEndian16(segment + 5)};
        }
        if (marker == 0xda || marker == 0xd9 || length < 2) return broken("it has no frame header");
        at += 2 + static_cast<std::uintmax_t>(length);
    }
}

// The header of a PNG or JPEG file, with its structure checked; nullopt, logged, for anything
// else: the game's pictures are PNG and JPEG only.
std::optional<ImageHeader> readImageHeader(const std::string& path) {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    unsigned char magic[8];
    if (error || !in || fileSize < sizeof magic || !in.read(reinterpret_cast<char*>(magic), sizeof magic)) {
        log("Texture2D: cannot read image \"%s\"", path.c_str());
        return std::nullopt;
    }
    static constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(magic, kPngSignature, 8) == 0) return readPngHeader(in, fileSize, path);
    if (magic[0] == 0xff && magic[1] == 0xd8) return readJpegHeader(in, fileSize, path);
    log("Texture2D: \"%s\" is neither a PNG nor a JPEG picture; refused", path.c_str());
    return std::nullopt;
}

// The pixels of `header` fit in memory and on the device; logged when they do not.
bool fitsTheDevice(const ImageHeader& header, const std::string& path) {
    const auto pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    if (header.width > 0 && header.height > 0 && header.width <= Texture2D::kMaxPixelsWide &&
        header.height <= Texture2D::kMaxPixelsWide && pixels <= Texture2D::kMaxPixels)
        return true;
    log("Texture2D: \"%s\" declares %d x %d pixels, beyond what a picture may have (%d a side, %lld in all); refused",
        path.c_str(), header.width, header.height, Texture2D::kMaxPixelsWide,
        static_cast<long long>(Texture2D::kMaxPixels));
    return false;
}

}  // namespace

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    const std::optional<ImageHeader> header = readImageHeader(fullPath);
    if (!header || !fitsTheDevice(*header, fullPath)) return nullptr;
    auto* texture = new Texture2D();
    texture->file_ = fullPath;
    texture->width_ = header->width;
    texture->height_ = header->height;
    texture->autorelease();
    return texture;
}

bool Texture2D::init(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: refused a picture of %d x %d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    pixels_ = pixelsFromRGBA(rgba, pixelsWide, pixelsHigh);
    if (!pixels_) {
        log("Texture2D: no memory for a picture of %d x %d pixels: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return false;
    }
    width_ = pixelsWide;
    height_ = pixelsHigh;
    return true;
}

std::vector<unsigned char> Texture2D::readAlpha(int left, int top, int wide, int high) const {
    if (left < 0 || top < 0 || wide <= 0 || high <= 0 || left + wide > width_ || top + high > height_) {
        log("Texture2D: no alpha for %d x %d pixels at (%d, %d) of a %d x %d picture", wide, high, left, top, width_,
            height_);
        return {};
    }
    Pixels read;
    // Rows still on their way are no whole picture.
    const SDL_Surface* source = decoding_ ? nullptr : pixels_.get();
    if (!source) {
        std::string error;
        prepareImageDecoding();
        read = decodeImageFile(file_, error);
        if (!read) {
            log("%s: its pixels cannot be read again: %s", file_.c_str(), error.c_str());
            return {};
        }
        source = read.get();
    }
    std::vector<unsigned char> alpha(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high));
    for (int y = 0; y < high; ++y) {
        const auto* row = static_cast<const unsigned char*>(source->pixels) +
                          static_cast<std::ptrdiff_t>(source->pitch) * (top + y) + static_cast<std::ptrdiff_t>(left) * 4;
        for (int x = 0; x < wide; ++x) alpha[static_cast<std::size_t>(y * wide + x)] = row[x * 4 + 3];
    }
    return alpha;
}

void Texture2D::startDecoding() const {
    if (file_.empty() || decoding_ || isDecoded()) return;
    prepareImageDecoding();
    decoding_ = std::make_shared<DecodeJob>(file_, width_, height_);
    decoding_->schedule();
}

bool Texture2D::isDecoded() const { return !decoding_ && (pixels_ || device_); }

bool Texture2D::receiveDecodedRows(SDL_Renderer* renderer, bool wait) const {
    // A copy on another renderer is of no use here.
    if (renderer && deviceOwner_ && deviceOwner_ != renderer) releaseDeviceTexture();
    if (!decoding_) {
        if (deviceOwner_ && (!renderer || deviceOwner_ == renderer)) return true;  // made (or refused) there
        if (pixels_) {
            if (renderer) uploadPixels(renderer);
            return true;
        }
        if (!wait) {
            startDecoding();
            return false;
        }
        // Decoded here, at once: delivering a job no worker has started decodes it.
        prepareImageDecoding();
        decoding_ = std::make_shared<DecodeJob>(file_, width_, height_);
    }
    if (rowsTo_ == RowsTo::Undecided) {
        // The device copy is made (and cleared, which takes time for a large sheet) when its
        // first rows are there to go in it, not on the frame that asked for the picture.
        if (renderer && !wait && !decoding_->hasNews()) return false;
        if (renderer && !makeDeviceCopy(renderer)) {
            decoding_->cancel();
            decoding_.reset();
            return true;
        }
        if (!renderer) pixels_ = transparentPixels(width_, height_);
        rowsTo_ = renderer ? RowsTo::Device : RowsTo::Memory;
    }
    // Rows gathered in memory come to a renderer only whole.
    const bool gathered = rowsTo_ == RowsTo::Memory;
    std::string error;
    if (!decoding_->deliver([this](const Band& band) { storeBand(band); }, wait || (renderer && gathered), error))
        return false;
    decoding_.reset();
    rowsTo_ = RowsTo::Undecided;
    // The file was whole when registered; only data damaged inside it gets here.
    if (!error.empty()) {
        log("Texture2D: cannot read image \"%s\": %s", file_.c_str(), error.c_str());
        log("Texture2D: \"%s\" could not be decoded when first drawn; it shows as transparent", file_.c_str());
        clearRows();
    }
    if (renderer && gathered) uploadPixels(renderer);
    return true;
}

bool Texture2D::makeDeviceCopy(SDL_Renderer* renderer) const {
    releaseDeviceTexture();
    deviceOwner_ = renderer;
    texturesOnDevices().push_back(this);
    device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!device_) {
        log("Texture2D: the renderer refused a texture of %d x %d pixels: %s", width_, height_, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
    deviceSampling_.reset();  // set as it is first drawn
    return true;
}

void Texture2D::uploadPixels(SDL_Renderer* renderer) const {
    if (!makeDeviceCopy(renderer)) return;
    if (SDL_UpdateTexture(device_, nullptr, pixels_->pixels, pixels_->pitch) != 0) {
        log("Texture2D: the renderer refused a texture of %d x %d pixels: %s", width_, height_, SDL_GetError());
        SDL_DestroyTexture(device_);
        device_ = nullptr;
    }
    // Made in memory, the picture cannot be read again: it keeps its pixels for the next device.
    if (!file_.empty()) pixels_.reset();
}

void Texture2D::storeBand(const Band& band) const {
    if (rowsTo_ == RowsTo::Device) {
        const SDL_Rect rows{0, band.top, width_, band.rows};
        if (SDL_UpdateTexture(device_, &rows, band.pixels.get(), band.pitch) != 0)
            log("Texture2D: \"%s\": the renderer refused rows %d to %d: %s", file_.c_str(), band.top,
                band.top + band.rows - 1, SDL_GetError());
        return;
    }
    auto* to = static_cast<unsigned char*>(pixels_->pixels);
    for (int y = 0; y < band.rows; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(band.top + y) * pixels_->pitch,
                    band.pixels.get() + static_cast<std::ptrdiff_t>(y) * band.pitch, static_cast<std::size_t>(band.pitch));
}

void Texture2D::clearRows() const {
    if (pixels_) {
        std::memset(pixels_->pixels, 0, static_cast<std::size_t>(pixels_->pitch) * static_cast<std::size_t>(height_));
        return;
    }
    if (!device_) return;
    const std::vector<unsigned char> clear(static_cast<std::size_t>(width_) * 4);
    for (int y = 0; y < height_; ++y) {
        const SDL_Rect row{0, y, width_, 1};
        SDL_UpdateTexture(device_, &row, clear.data(), width_ * 4);
    }
}

Texture2D::~Texture2D() {
    if (decoding_) decoding_->cancel();
    releaseDeviceTexture();
}

void Texture2D::setAliasTexParameters() { aliased_ = true; }

void Texture2D::setAntiAliasTexParameters() { aliased_ = false; }

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) const {
    if (deviceOwner_ != renderer || decoding_) receiveDecodedRows(renderer, true);
    if (deviceOwner_ != renderer || !device_) return nullptr;
    // SDL's OpenGL renderer binds a texture to change its sampling without telling its own
    // record of the texture bound, and skips binding the one it believes bound at its next
    // draw: the loading picture then showed the tile sheet the stage had just made nearest-
    // sampled. So the sampling changes only here, as this very texture is drawn: what was
    // queued before goes out first, and the draw that follows binds this texture anyway.
    if (deviceSampling_ != aliased_) {
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
        deviceSampling_ = aliased_;
    }
    return device_;
}

void Texture2D::releaseDeviceTexture() const {
    if (!deviceOwner_) return;
    // Rows on their way to the copy have nowhere to go.
    if (decoding_ && rowsTo_ == RowsTo::Device) {
        decoding_->cancel();
        decoding_.reset();
        rowsTo_ = RowsTo::Undecided;
    }
    if (device_) SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
    std::erase(texturesOnDevices(), this);
}

void Texture2D::releasePixels() const {
    if (file_.empty()) return;
    if (decoding_) {
        decoding_->cancel();
        decoding_.reset();
        rowsTo_ = RowsTo::Undecided;
    }
    releaseDeviceTexture();
    pixels_.reset();
}

void Texture2D::releaseDeviceTextures(const SDL_Renderer* renderer) {
    // Copied: each release edits the list.
    const std::vector<const Texture2D*> textures = texturesOnDevices();
    for (const Texture2D* texture : textures)
        if (!renderer || texture->deviceOwner_ == renderer) texture->releaseDeviceTexture();
}

}  // namespace ink
