/*
 * Turns a set of named drawings into one atlas picture and the property list that locates each
 * frame in it. Frames gather under unique names; writing then trims them, merges pictures with
 * equal pixels, packs what remains, copies it into the atlas and lists every frame against the
 * place it uses. A hash finds candidates for merging and a byte comparison decides. Since the
 * frames sit in a map ordered by name, the order in which they were added does not affect the
 * result.
 */
#include "core/SpriteSheet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "core/Plist.h"
#include "core/ShelfPacker.h"

namespace assetgen {
namespace {

constexpr int padding = 2;  // transparent pixels between frames, so filtering never bleeds
// Passed to packShelves, which throws when the atlas would exceed this width or height.
constexpr int maxAtlasSide = 4096;

using Rect = PixelRect;

// FNV-1a over the visible pixels: equal pictures share one place in the atlas.
uint64_t pixelHash(const Canvas& canvas, const Rect& r) {
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    // The size is mixed into the start value because the bytes alone don't tell shapes apart: 2x8
    // and 4x4 pixels of one colour are the same 64 bytes.
    uint64_t hash = 0xcbf29ce484222325ULL ^ (static_cast<uint64_t>(r.w) << 32 | static_cast<uint64_t>(r.h));
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4, so each row's start is
        // computed from the stride.
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(r.x) * 4;
        for (int i = 0; i < r.w * 4; ++i) hash = (hash ^ row[i]) * 0x100000001b3ULL;
    }
    return hash;
}

// Settles whether two pictures with equal hashes really match. The rectangles may lie at different
// positions in their canvases; only size and content count.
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
    // A frame that lost any edge to trimming has uncovered pixels there, so it is rejected without
    // reading the pixels.
    if (trim.x != 0 || trim.y != 0 || trim.w != width || trim.h != height) return false;
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        // Each pixel is read as one 32-bit value with its alpha in the top byte.
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

std::string pointText(double x, double y) { return "{" + numberText(x) + "," + numberText(y) + "}"; }
std::string rectText(const Rect& r) { return "{" + pointText(r.x, r.y) + "," + pointText(r.w, r.h) + "}"; }

}  // namespace

void SpriteSheet::add(const std::string& frameName, Canvas&& frame) {
    if (!frames_.emplace(frameName, std::move(frame)).second)
        throw std::runtime_error(name_ + ".plist: frame \"" + frameName + "\" drawn twice");
}

// Names come out sorted, not in the order they were added.
std::vector<std::string> SpriteSheet::frameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

void SpriteSheet::write(Output& out) const {
    struct Placed {
        const std::string* name;
        const Canvas* canvas;
        Rect trim;
        size_t picture;  // index into pictures: the place in the atlas
    };
    struct Picture {
        const Canvas* canvas;
        Rect trim;
        Rect atlas;
    };
    std::vector<Placed> placed;
    std::vector<Picture> pictures;
    // A multimap, because different pictures may share a hash and each must stay findable.
    std::unordered_multimap<uint64_t, size_t> byHash;
    for (const auto& [name, canvas] : frames_) {
        const Rect trim = canvas.visiblePixels();
        const uint64_t hash = pixelHash(canvas, trim);
        // One past the last picture means "no match yet", and is also the index a new picture gets
        // when pushed below.
        size_t picture = pictures.size();
        for (auto [it, end] = byHash.equal_range(hash); it != end; ++it)
            if (samePixels(*pictures[it->second].canvas, pictures[it->second].trim, canvas, trim)) picture = it->second;
        if (picture == pictures.size()) {
            pictures.push_back({&canvas, trim, {}});
            byHash.emplace(hash, picture);
        }
        placed.push_back({&name, &canvas, trim, picture});
    }

    std::vector<Rect> sizes;
    for (const Picture& p : pictures) sizes.push_back(p.trim);
    const Packing packing = packShelves(sizes, padding, maxAtlasSide, (name_ + ".png").c_str());
    // Places come back in the order of the sizes, so index i means the same picture in both lists.
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i].atlas = packing.places[i];
    const int atlasWidth = packing.width, atlasHeight = packing.height;

    Canvas atlas = Canvas::pixels(atlasWidth, atlasHeight);
    cairo_t* cr = atlas.cr();
    // SOURCE replaces the atlas pixels, alpha included, instead of blending with them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Picture& p : pictures) {
        // Shifts the whole canvas so the trimmed corner lands on its place: trim.x 10 and atlas.x
        // 2 give -8. The rectangle then limits the copy to the trimmed part.
        cairo_set_source_surface(cr, p.canvas->surface(), p.atlas.x - p.trim.x, p.atlas.y - p.trim.y);
        cairo_rectangle(cr, p.atlas.x, p.atlas.y, p.atlas.w, p.atlas.h);
        cairo_fill(cr);
    }

    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "images/hero" gives
    // "hero.png".
    const std::string textureName = name_.substr(name_.find_last_of('/') + 1) + ".png";
    Plist list;
    Plist::Dict frames = list.root().child("frames");
    for (const Placed& f : placed) {
        const int sourceW = f.canvas->widthPixels(), sourceH = f.canvas->heightPixels();
        // Distance from the frame's centre to the trimmed part's centre, with y pointing up. A
        // 100x80 frame trimmed to x 10, y 20, w 40, h 30 gives -20 and 5. Dividing by 2.0 keeps
        // half pixels.
        const double offsetX = f.trim.x + f.trim.w / 2.0 - sourceW / 2.0;
        const double offsetY = sourceH / 2.0 - (f.trim.y + f.trim.h / 2.0);
        Plist::Dict frame = frames.child(*f.name);
        // The atlas place may be shared, but offset, trim and size are the frame's own, so equal
        // pictures drawn at different positions stay apart.
        frame.set("frame", rectText(pictures[f.picture].atlas))
            .set("offset", pointText(offsetX, offsetY))
            .set("rotated", false)
            .set("sourceColorRect", rectText(f.trim))
            .set("sourceSize", pointText(sourceW, sourceH));
        // The key is present only for fully covered frames; the others get no "opaque" entry at
        // all.
        if (coversEveryPixel(*f.canvas, f.trim)) frame.set("opaque", true);
    }
    list.root()
        .child("metadata")
        .set("format", 2)
        .set("textureFileName", textureName)
        .set("size", pointText(atlasWidth, atlasHeight));
    atlas.writePng(out, name_ + ".png");
    out.writeText(name_ + ".plist", list.text());
}

}  // namespace assetgen
