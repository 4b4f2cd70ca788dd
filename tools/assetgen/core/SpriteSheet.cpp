#include "core/SpriteSheet.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "core/Plist.h"
#include "core/ShelfPacker.h"

namespace assetgen {
namespace {

constexpr int padding = 2;  // transparent pixels between frames, so filtering never bleeds
constexpr int maxAtlasSide = 4096;

using Rect = PixelRect;

// FNV-1a over the visible pixels: equal pictures share one place in the atlas.
uint64_t pixelHash(const Canvas& canvas, const Rect& r) {
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    uint64_t hash = 0xcbf29ce484222325ULL ^ (static_cast<uint64_t>(r.w) << 32 | static_cast<uint64_t>(r.h));
    for (int y = r.y; y < r.y + r.h; ++y) {
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(r.x) * 4;
        for (int i = 0; i < r.w * 4; ++i) hash = (hash ^ row[i]) * 0x100000001b3ULL;
    }
    return hash;
}

bool samePixels(const Canvas& a, const Rect& ra, const Canvas& b, const Rect& rb) {
    if (ra.w != rb.w || ra.h != rb.h) return false;
    const int strideA = cairo_image_surface_get_stride(a.surface()), strideB = cairo_image_surface_get_stride(b.surface());
    for (int y = 0; y < ra.h; ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a.surface()) + static_cast<ptrdiff_t>(ra.y + y) * strideA + ra.x * 4;
        const unsigned char* rowB = cairo_image_surface_get_data(b.surface()) + static_cast<ptrdiff_t>(rb.y + y) * strideB + rb.x * 4;
        if (std::memcmp(rowA, rowB, static_cast<size_t>(ra.w) * 4) != 0) return false;
    }
    return true;
}

// Every pixel of the untrimmed frame fully covered: the game draws it without blending.
bool coversEveryPixel(const Canvas& canvas, const Rect& trim) {
    const int width = canvas.widthPixels(), height = canvas.heightPixels();
    if (trim.x != 0 || trim.y != 0 || trim.w != width || trim.h != height) return false;
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// The longest run of rows of the trimmed picture whose every pixel is fully covered, as
// {first, count} from its top; none (count 0) when it is under half the picture's rows, where
// drawing the rest apart would not pay.
PixelRect opaqueRows(const Canvas& canvas, const Rect& trim) {
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const auto covered = [&](int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride) + trim.x;
        return std::all_of(row, row + trim.w, [](uint32_t pixel) { return (pixel >> 24) == 0xff; });
    };
    PixelRect best{0, 0, 0, 0}, run{0, 0, 0, 0};
    for (int y = 0; y < trim.h; ++y) {
        if (!covered(trim.y + y)) {
            run.h = 0;
            continue;
        }
        if (run.h == 0) run.y = y;
        if (++run.h > best.h) best = run;
    }
    return best.h * 2 >= trim.h ? best : PixelRect{0, 0, 0, 0};
}

std::string pointText(double x, double y) { return "{" + numberText(x) + "," + numberText(y) + "}"; }
std::string rectText(const Rect& r) { return "{" + pointText(r.x, r.y) + "," + pointText(r.w, r.h) + "}"; }

// "images/hero" -> "hero": textures are named beside their list.
std::string fileName(const std::string& name) { return name.substr(name.find_last_of('/') + 1); }

}  // namespace

void SpriteSheet::beginPage(const std::string& page) {
    if (page.empty()) throw std::runtime_error(name_ + ": a further page needs a name");
    page_ = page;
}

void SpriteSheet::add(const std::string& frameName, Canvas&& frame) {
    if (!frames_.emplace(frameName, Frame{std::move(frame), page_}).second)
        throw std::runtime_error(name_ + ".plist: frame \"" + frameName + "\" drawn twice");
}

std::vector<std::string> SpriteSheet::frameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

void SpriteSheet::write(Output& out) const {
    std::set<std::string> pages;
    for (const auto& entry : frames_) pages.insert(entry.second.page);
    if (!pages.contains("")) throw std::runtime_error(name_ + ": the first page holds no frame");
    std::map<std::string, Placement> places;
    Rect firstPage;
    for (const std::string& page : pages) {
        const Rect size = writePage(out, page, places);
        if (page.empty()) firstPage = size;
    }

    Plist list;
    Plist::Dict frames = list.root().child("frames");
    for (const auto& [name, f] : frames_) {
        const auto& [atlas, trim] = places.at(name);
        const int sourceW = f.canvas.widthPixels(), sourceH = f.canvas.heightPixels();
        const double offsetX = trim.x + trim.w / 2.0 - sourceW / 2.0;
        const double offsetY = sourceH / 2.0 - (trim.y + trim.h / 2.0);
        Plist::Dict frame = frames.child(name);
        frame.set("frame", rectText(atlas))
            .set("offset", pointText(offsetX, offsetY))
            .set("rotated", false)
            .set("sourceColorRect", rectText(trim))
            .set("sourceSize", pointText(sourceW, sourceH));
        if (coversEveryPixel(f.canvas, trim)) {
            frame.set("opaque", true);
        } else if (const PixelRect rows = opaqueRows(f.canvas, trim); rows.h > 0) {
            frame.set("opaqueRows", pointText(rows.y, rows.h));
        }
        if (!f.page.empty()) frame.set("textureFileName", fileName(pageName(f.page)) + ".png");
    }
    list.root()
        .child("metadata")
        .set("format", 2)
        .set("textureFileName", fileName(name_) + ".png")
        .set("size", pointText(firstPage.w, firstPage.h));
    out.writeText(name_ + ".plist", list.text());
}

std::string SpriteSheet::pageName(const std::string& page) const { return page.empty() ? name_ : name_ + "-" + page; }

Rect SpriteSheet::writePage(Output& out, const std::string& page, std::map<std::string, Placement>& places) const {
    struct Picture {
        const Canvas* canvas;
        Rect trim;
        Rect atlas;
    };
    std::vector<Picture> pictures;
    struct Placed {
        const std::string* name;
        Rect trim;
        size_t picture;  // index into pictures: the place in the atlas
    };
    std::vector<Placed> placed;
    std::unordered_multimap<uint64_t, size_t> byHash;
    for (const auto& [name, frame] : frames_) {
        if (frame.page != page) continue;
        const Canvas& canvas = frame.canvas;
        const Rect trim = canvas.visiblePixels();
        const uint64_t hash = pixelHash(canvas, trim);
        size_t picture = pictures.size();
        for (auto [it, end] = byHash.equal_range(hash); it != end; ++it)
            if (samePixels(*pictures[it->second].canvas, pictures[it->second].trim, canvas, trim)) picture = it->second;
        if (picture == pictures.size()) {
            pictures.push_back({&canvas, trim, {}});
            byHash.emplace(hash, picture);
        }
        placed.push_back({&name, trim, picture});
    }

    const std::string texture = pageName(page) + ".png";
    std::vector<Rect> sizes;
    for (const Picture& p : pictures) sizes.push_back(p.trim);
    const Packing packing = packShelves(sizes, padding, maxAtlasSide, texture.c_str());
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i].atlas = packing.places[i];
    for (const Placed& f : placed) places[*f.name] = {pictures[f.picture].atlas, f.trim};

    Canvas atlas = Canvas::pixels(packing.width, packing.height);
    cairo_t* cr = atlas.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Picture& p : pictures) {
        cairo_set_source_surface(cr, p.canvas->surface(), p.atlas.x - p.trim.x, p.atlas.y - p.trim.y);
        cairo_rectangle(cr, p.atlas.x, p.atlas.y, p.atlas.w, p.atlas.h);
        cairo_fill(cr);
    }
    atlas.writePng(out, texture);
    return {0, 0, packing.width, packing.height};
}

}  // namespace assetgen
