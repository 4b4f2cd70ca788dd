/*
 * Owns a cairo image surface with its drawing context, and encodes the finished pixels as PNG or
 * JPEG in memory before handing the bytes to Output. Both ways of making a canvas end in the
 * private constructor and differ in the scale they pass. Methods that read the pixels flush the
 * surface first, since cairo may still hold pending drawing.
 */
#include "core/Canvas.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace assetgen {

// Sizes round up so that a fraction of a pixel is not cut off: 10.3 points need 20.6 pixels and
// get 21.
Canvas::Canvas(double widthPoints, double heightPoints)
    : Canvas(static_cast<int>(std::ceil(widthPoints * contentScale)),
             static_cast<int>(std::ceil(heightPoints * contentScale)), contentScale) {}

Canvas Canvas::pixels(int width, int height) { return Canvas(width, height, 1); }

// cr_ is created from surface_, which works because the class declares surface_ first.
Canvas::Canvas(int widthPixels, int heightPixels, double scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPixels, heightPixels)),
      cr_(cairo_create(surface_)),
      scale_(scale) {
    // cairo reports failure through the surface's status and does not return null.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(widthPixels) + "x" +
                                 std::to_string(heightPixels) + " pixel canvas");
    cairo_scale(cr_, scale, scale);
}

// The source gives up both pointers, so its destructor releases nothing and each object is freed
// once.
Canvas::Canvas(Canvas&& other) noexcept : surface_(other.surface_), cr_(other.cr_), scale_(other.scale_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

PixelRect Canvas::visiblePixels() const {
    cairo_surface_flush(surface_);
    const int width = widthPixels(), height = heightPixels();
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    // The edges start inside out; right stays -1 until a visible pixel is found, which is how an
    // empty canvas is told apart.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes and may exceed four per pixel, so rows are located with it and not
        // with the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    // Both edges are inclusive, hence the 1: columns 3 to 7 are 5 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

void Canvas::writePng(Output& out, std::string_view name) const {
    cairo_surface_flush(surface_);
    std::vector<unsigned char> bytes;
    // cairo delivers the file in pieces. The lambda captures nothing so that it can serve as a C
    // callback, and reaches the vector through closure.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* target = static_cast<std::vector<unsigned char>*>(closure);
        target->insert(target->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface_, append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string(name) + ": PNG encoding failed");
    out.writeBytes(name, bytes.data(), bytes.size());
}

namespace {

struct JpegErrors {
    // Must stay the first member: jpegFailed casts the manager's address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for libjpeg's default handler, which exits the process. It must not return, so it
// saves the message and jumps back to writeJpeg.
void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->failed, 1);
}

}  // namespace

void Canvas::writeJpeg(Output& out, std::string_view name, int quality) const {
    cairo_surface_flush(surface_);
    const int width = widthPixels(), height = heightPixels();
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    // Made before setjmp because longjmp runs no destructors; the throw after a failure still
    // frees it.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);

    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Gives 0 on the first pass and 1 when jpegFailed jumps here.
    if (setjmp(errors.failed)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::runtime_error(std::string(name) + ": JPEG encoding failed: " + errors.message);
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the buffer and may replace it as it grows; it has to be released here with
    // free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and quality after, or
    // it would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < height; ++y) {
        // Pictures saved as JPEG are opaque, so the premultiplied pixels are the colours.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Pixels are 0xAARRGGBB: 0xff204060 yields the bytes 20, 40, 60 in hex.
            row[x * 3 + 0] = static_cast<unsigned char>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(source[x]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the last bytes and settles buffer and size, so it must come before they are used.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.writeBytes(name, buffer, size);
    std::free(buffer);
}

}  // namespace assetgen
