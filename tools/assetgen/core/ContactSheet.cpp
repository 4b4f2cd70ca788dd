#include "core/ContactSheet.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Output.h"
#include "core/Palette.h"

namespace assetgen {
namespace {

constexpr int tileWidth = 340, tileHeight = 230, captionHeight = 26, columns = 6;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1); }

Surface readJpeg(const std::filesystem::path& path) {
    const std::string bytes = readTextFile(path);
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    cairo_surface_t* surface = nullptr;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        throw std::runtime_error(path.string() + ": not a readable JPEG");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    std::vector<unsigned char> row(info.output_width * 3);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        const unsigned y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        auto* target = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (unsigned x = 0; x < info.output_width; ++x)
            target[x] = 0xff000000u | row[x * 3] << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
    }
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {surface, cairo_surface_destroy};
}

Surface readPicture(const std::filesystem::path& path) {
    if (path.extension() == ".jpg") return readJpeg(path);
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path.string() + ": not a readable PNG");
    return surface;
}

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (double cy = 0; cy < h; cy += 10)
        for (double cx = 0; cx < w; cx += 10) {
            const bool dark = (static_cast<int>(cx / 10) + static_cast<int>(cy / 10)) % 2;
            draw::setColor(cr, dark ? palette::dusk : palette::dusk.lighter(0.08));
            cairo_rectangle(cr, x + cx, y + cy, std::min(10.0, w - cx), std::min(10.0, h - cy));
            cairo_fill(cr);
        }
}

}  // namespace

void writeContactSheet(const std::filesystem::path& resources, const std::filesystem::path& target) {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources))
        if (entry.path().extension() == ".png" || entry.path().extension() == ".jpg") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());

    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    Canvas sheet = Canvas::pixels(columns * tileWidth, std::max(1, rows) * tileHeight);
    cairo_t* cr = sheet.cr();
    draw::setColor(cr, palette::night);
    cairo_paint(cr);
    const Font font(fallbackFontFile);
    const TextStyle caption{13, palette::white, palette::white, palette::ink, 0, 0, 0};
    for (size_t i = 0; i < pictures.size(); ++i) {
        const double x = static_cast<double>(i % columns) * tileWidth + 6, y = static_cast<double>(i / columns) * tileHeight + 6;
        const double areaW = tileWidth - 12, areaH = tileHeight - captionHeight - 12;
        checkerboard(cr, x, y, areaW, areaH);
        const Surface picture = readPicture(pictures[i]);
        const double w = cairo_image_surface_get_width(picture.get()), h = cairo_image_surface_get_height(picture.get());
        const double scale = std::min({areaW / w, areaH / h, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x + (areaW - w * scale) / 2, y + (areaH - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string name = std::filesystem::relative(pictures[i], resources).string() + "  " +
                                 std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h));
        drawText(cr, font, name, {x + 2, y + areaH + 18}, 0, caption);
    }
    cairo_surface_flush(sheet.surface());
    std::filesystem::create_directories(target.parent_path());
    if (cairo_surface_write_to_png(sheet.surface(), target.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(target.string() + ": cannot write the contact sheet");
}

}  // namespace assetgen
