/*
 * Walks a resource folder and paints one large PNG: a captioned grid of its pictures, then strips
 * showing one frame of each movement that has a matching atlas frame. The property lists become a
 * map from frame name to atlas region, the movement files become lists of frame names, and the
 * strip drawing joins the two by name. One picture cache owns the decoded surfaces, and the frame
 * records only borrow them, so it has to outlive both drawing steps. The strips are laid out twice
 * by the same function, first to measure their height and then to paint.
 */
#include "core/ContactSheet.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Output.h"
#include "core/Palette.h"

namespace assetgen {
namespace {

// In pixels. The caption is part of the tile: with 6 pixels of margin on each side, 340 by 230
// leaves 328 by 192 for the picture.
constexpr int tileWidth = 340, tileHeight = 230, captionHeight = 26, columns = 6;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// `manager` has to stay the first member: jpegFailed gets a pointer to it and casts that back to
// the whole struct to find `failed`.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

// libjpeg does not expect its error_exit to return, and the default one ends the process, so this
// jumps back to the setjmp in readJpeg.
void jpegFailed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1); }

Surface readJpeg(const std::filesystem::path& path) {
    const std::string bytes = readTextFile(path);
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    // Set after jpeg_std_error, which fills in every handler and would overwrite this one.
    errors.manager.error_exit = jpegFailed;
    cairo_surface_t* surface = nullptr;
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        throw std::runtime_error(path.string() + ": not a readable JPEG");
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this buffer without copying it, so `bytes` has to live until
    // decoding is finished.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which sets the default, and starting the
    // decompression. Greyscale files then also give the three bytes per pixel that `row` and the
    // packing loop count on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    std::vector<unsigned char> row(info.output_width * 3);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on.
        const unsigned y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        // The stride counts bytes and may include padding, so the row is found in bytes before the
        // pointer becomes one of 32-bit pixels.
        auto* target = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (unsigned x = 0; x < info.output_width; ++x)
            target[x] = 0xff000000u | row[x * 3] << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
    }
    // The pixels were written behind cairo's back; this makes it drop anything it holds about the
    // old contents.
    cairo_surface_mark_dirty(surface);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {surface, cairo_surface_destroy};
}

Surface readPicture(const std::filesystem::path& path) {
    if (path.extension() == ".jpg") return readJpeg(path);
    Surface surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // On failure cairo hands back a surface in an error state rather than null, so the status is
    // what tells a bad file.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(path.string() + ": not a readable PNG");
    return surface;
}

// Squares of 10 pixels that show where a picture is transparent. The last ones are cut to fit:
// across 328 pixels the final square starts at 320 and is 8 wide.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (double cy = 0; cy < h; cy += 10)
        for (double cx = 0; cx < w; cx += 10) {
            const bool dark = (static_cast<int>(cx / 10) + static_cast<int>(cy / 10)) % 2;
            draw::setColor(cr, dark ? palette::dusk : palette::dusk.lighter(0.08));
            cairo_rectangle(cr, x + cx, y + cy, std::min(10.0, w - cx), std::min(10.0, h - cy));
            cairo_fill(cr);
        }
}


// A frame of a sheet: where it lies in the atlas and where its visible part sits in it.
struct SheetFrame {
    // Borrowed from Pictures, never destroyed through this struct.
    cairo_surface_t* atlas;
    double x, y, w, h;           // in the atlas
    double trimX, trimY;         // visible part's place in the untrimmed frame
    double sourceW, sourceH;     // untrimmed frame
};

// Every picture is decoded once, however often the sheet shows it.
class Pictures {
public:
    // The cache keeps ownership, so the pointer is good only while this object lives. A picture
    // that fails to decode throws before anything is stored. Paths are compared as spelled, not
    // resolved on disk.
    cairo_surface_t* get(const std::filesystem::path& path) {
        auto found = decoded_.find(path);
        if (found == decoded_.end()) found = decoded_.emplace(path, readPicture(path)).first;
        return found->second.get();
    }

private:
    std::map<std::filesystem::path, Surface> decoded_;
};

struct Sheets {
    std::map<std::string, SheetFrame> frames;
};

// A property list dictionary is a flat run of key and value siblings, so the value is the element
// right after the matching key. Gives null when the key is absent.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}

Sheets readSheets(const std::vector<std::filesystem::path>& lists, Pictures& pictures) {
    Sheets sheets;
    for (const auto& list : lists) {
        tinyxml2::XMLDocument document;
        const std::string text = readTextFile(list);
        // A list that does not parse, or that lacks the two dictionaries below, is passed over
        // without an error, since other property lists may lie in the same folders.
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) continue;
        const auto* root = document.RootElement() ? document.RootElement()->FirstChildElement("dict") : nullptr;
        const auto* frames = root ? valueOf(root, "frames") : nullptr;
        const auto* metadata = root ? valueOf(root, "metadata") : nullptr;
        if (!frames || !metadata) continue;
        cairo_surface_t* atlas = pictures.get(list.parent_path() / valueOf(metadata, "textureFileName")->GetText());
        for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            const auto* entry = k->NextSiblingElement("dict");
            // A frame on a further page of its sheet names that page.
            const auto* page = valueOf(entry, "textureFileName");
            SheetFrame f{page ? pictures.get(list.parent_path() / page->GetText()) : atlas, 0, 0, 0, 0, 0, 0, 0, 0};
            // Text such as "{{10,20},{30,40}}" gives x 10, y 20, w 30 and h 40.
            std::sscanf(valueOf(entry, "frame")->GetText(), "{{%lf,%lf},{%lf,%lf}}", &f.x, &f.y, &f.w, &f.h);
            double ignored;
            // Only the corner is kept; the size of the visible part comes from "frame" above.
            std::sscanf(valueOf(entry, "sourceColorRect")->GetText(), "{{%lf,%lf},{%lf,%lf}}", &f.trimX, &f.trimY,
                        &ignored, &ignored);
            std::sscanf(valueOf(entry, "sourceSize")->GetText(), "{%lf,%lf}", &f.sourceW, &f.sourceH);
            sheets.frames.emplace(k->GetText(), f);  // the first sheet with a frame wins (day before night)
        }
    }
    return sheets;
}

// One frame per movement: the first frame that strikes, or the middle one.
struct Showcase {
    // `frame` carries the ".png" ending so that it equals the key in Sheets::frames.
    std::string movement, frame;
    double paddingX = 0, paddingY = 0;
};

std::vector<Showcase> readShowcases(const std::filesystem::path& file) {
    std::vector<Showcase> list;
    tinyxml2::XMLDocument document;
    const std::string text = readTextFile(file);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return list;
    for (auto* m = document.RootElement()->FirstChildElement("movement"); m; m = m->NextSiblingElement("movement")) {
        std::vector<const tinyxml2::XMLElement*> frames;
        for (auto* f = m->FirstChildElement("animationFrames")->FirstChildElement("frame"); f; f = f->NextSiblingElement("frame"))
            frames.push_back(f);
        if (frames.empty()) continue;
        size_t chosen = frames.size() / 2;
        // Takes the `end` of the first hitting entry, held to the last frame: of 9 frames, an end
        // of 6 shows index 6 and an end of 12 shows index 8. Without the element, 9 frames show
        // index 4.
        if (const auto* hitting = m->FirstChildElement("hittingFrames"))
            chosen = std::min(frames.size() - 1, static_cast<size_t>(hitting->FirstChildElement("frame")->IntAttribute("end")));
        Showcase s{m->FirstChildElement("action")->Attribute("name"), std::string(frames[chosen]->Attribute("value")) + ".png"};
        // A frame without padding keeps the zeros and stands exactly at the origin.
        if (const char* padding = frames[chosen]->Attribute("padding")) std::sscanf(padding, "{%lf,%lf}", &s.paddingX, &s.paddingY);
        list.push_back(s);
    }
    return list;
}

constexpr int stripHeight = 190, stripGap = 14;

// Rows of each character's movements, drawn at design size on a shared ground line, so poses,
// proportions and drawing offsets can be checked side by side. Gives the height used.
int drawCharacters(cairo_t* cr, const Font& font, const Sheets& sheets,
                   const std::vector<std::filesystem::path>& movementFiles, int top, int width, bool paint) {
    const TextStyle label{11, palette::glow, palette::glow, palette::ink, 0, 0, 0};
    const TextStyle title{15, palette::white, palette::white, palette::ink, 0, 0, 0};
    int y = top;
    for (const auto& file : movementFiles) {
        if (paint) drawText(cr, font, file.filename().string(), {8, y + 16.0}, 0, title);
        y += 22;
        double x = 10;
        for (const Showcase& s : readShowcases(file)) {
            const auto found = sheets.frames.find(s.frame);
            // A movement whose frame is in no sheet takes up no room in the strip.
            if (found == sheets.frames.end()) continue;
            const SheetFrame& f = found->second;
            // Atlas pixels to design points, with at least 60 to leave room for the label: 144
            // pixels take 72, while 100 take 60 instead of 50.
            const double w = std::max(f.sourceW / contentScale, 60.0);
            if (x + w > width) {
                x = 10;
                y += stripHeight;
            }
            // Only drawing may depend on `paint`. Any change to x or y in here would make the
            // measured height differ from the painted one.
            if (paint) {
                const double ground = y + stripHeight - 22;
                // The character-space origin sits at x; the frame's lower-left corner at x - padding.
                const double left = x - s.paddingX, bottom = ground + s.paddingY;
                cairo_save(cr);
                // Moves to the top-left corner of the untrimmed frame; after the scaling below,
                // one unit is one atlas pixel.
                cairo_translate(cr, left, bottom - f.sourceH / contentScale);
                cairo_scale(cr, 1 / contentScale, 1 / contentScale);
                // Clips to the visible part, as the whole atlas is painted next and its
                // neighbouring frames would show.
                cairo_rectangle(cr, f.trimX, f.trimY, f.w, f.h);
                cairo_clip(cr);
                // Shifts the atlas so that the frame's corner lands on its trimmed place: with f.x
                // 200 and trimX 12 the shift is -188, and atlas column 200 falls on 12.
                cairo_set_source_surface(cr, f.atlas, f.trimX - f.x, f.trimY - f.y);
                cairo_paint(cr);
                cairo_restore(cr);
                // Drawn after the restore, so the line and label are neither halved nor clipped.
                draw::setColor(cr, palette::neonCyan.withAlpha(0.5));
                cairo_rectangle(cr, x, ground, w - 6, 1);
                cairo_fill(cr);
                drawText(cr, font, s.movement, {x, ground + 14}, 0, label);
            }
            x += w + 6;
        }
        // Closes the file's last row. A file that fits in one row takes 22 + 190 + 14 = 226
        // pixels.
        y += stripHeight + stripGap;
    }
    return y - top;
}

}  // namespace

void writeContactSheet(const std::filesystem::path& resources, const std::filesystem::path& target) {
    std::vector<std::filesystem::path> pictures, frameLists, movementFiles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
        const auto& path = entry.path();
        if (path.extension() == ".png" || path.extension() == ".jpg") pictures.push_back(path);
        if (path.extension() == ".plist") frameLists.push_back(path);
        if (path.filename().string().ends_with("Movements.xml")) movementFiles.push_back(path);
    }
    // Directory iteration has no fixed order. Sorting keeps the layout the same from run to run
    // and, for the frame lists, settles which sheet supplies a frame name found in several.
    std::sort(pictures.begin(), pictures.end());
    std::sort(frameLists.begin(), frameLists.end());
    std::sort(movementFiles.begin(), movementFiles.end());
    Pictures decoded;
    const Sheets sheets = readSheets(frameLists, decoded);
    const Font font(fallbackFontFile);

    // Rounds up: 12 pictures fill 2 rows, 13 need 3.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    // At least one row, so the canvas has some height even with no pictures.
    const int gridHeight = std::max(1, rows) * tileHeight;
    const int sheetWidth = columns * tileWidth;
    // Exists only to supply a context for the measuring pass, which draws nothing. That pass needs
    // the same width as the real one, or its rows would wrap elsewhere.
    Canvas measure = Canvas::pixels(1, 1);
    const int stripsHeight = drawCharacters(measure.cr(), font, sheets, movementFiles, 0, sheetWidth, false);
    Canvas sheet = Canvas::pixels(sheetWidth, gridHeight + stripsHeight);
    cairo_t* cr = sheet.cr();
    draw::setColor(cr, palette::night);
    cairo_paint(cr);
    drawCharacters(cr, font, sheets, movementFiles, gridHeight, sheetWidth, true);
    const TextStyle caption{13, palette::white, palette::white, palette::ink, 0, 0, 0};
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Picture 7 falls in column 1 of row 1, so its area starts at 346, 236.
        const double x = static_cast<double>(i % columns) * tileWidth + 6, y = static_cast<double>(i / columns) * tileHeight + 6;
        const double areaW = tileWidth - 12, areaH = tileHeight - captionHeight - 12;
        checkerboard(cr, x, y, areaW, areaH);
        cairo_surface_t* picture = decoded.get(pictures[i]);
        const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        // Shrinks to fit but never enlarges: a picture 656 by 192 is halved, while a small icon
        // keeps its size.
        const double scale = std::min({areaW / w, areaH / h, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x + (areaW - w * scale) / 2, y + (areaH - h * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source is
        // chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // The caption gives the size in the file's own pixels, not the size shown.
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
