/*
 * Places a bitmap font's glyphs as rectangles with texture coordinates and draws them as quads.
 * init and the setters store the text or alignment and then call layout, which decodes the text,
 * places the glyphs and sets the content size; draw only replays the stored result. Whatever
 * changes the font, text or alignment must therefore run layout again.
 */
#include "engine/ui/LabelBMFont.h"

#include <algorithm>


namespace ink {
namespace {

constexpr float kPointsPerPixel = 1.0f / Texture2D::kContentScale;

// The code points of UTF-8 text; malformed bytes are dropped.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> codes;
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. In hex, the bytes C3 A9 give C3 & 1F = 3, then 3 <<
        // 6 | 29 = E9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid) codes.push_back(code);
        // A broken sequence costs only its lead byte, so a good character right after it is still
        // read.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return codes;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
    return createAutoreleased<LabelBMFont>(text, fntFile, alignment);
}

bool LabelBMFont::init(const std::string& text, const std::string& fntFile, TextAlignment alignment) {
    setAnchorPoint({0.5f, 0.5f});
    font_ = BitmapFont::load(fntFile);
    text_ = text;
    alignment_ = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

// Lays the glyphs out line by line from the top: first in pen coordinates per line, then
// shifted by each line's alignment once the widest line is known.
void LabelBMFont::layout() {
    glyphs_.clear();
    if (!font_ || text_.empty()) {
        setContentSize({});
        return;
    }
    const BitmapFontMetrics& metrics = font_->metrics();
    // Texture coordinates are taken from the loaded picture's size, not from the size the file
    // states.
    const float pageWidth = static_cast<float>(font_->page()->pixelsWide());
    const float pageHeight = static_cast<float>(font_->page()->pixelsHigh());
    const float lineHeight = metrics.lineHeight * kPointsPerPixel;

    struct Line {
        std::size_t firstGlyph;
        float width;
    };
    // Starts with one line, so text without a break has one. firstGlyph indexes glyphs_, and an
    // empty line shares it with the next.
    std::vector<Line> lines{{0, 0}};
    float penX = 0;
    char32_t previous = 0;
    for (const char32_t code : decodeUtf8(text_)) {
        if (code == '\n') {
            lines.push_back({glyphs_.size(), 0});
            penX = 0;
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = metrics.glyph(code);
        // previous stays as it is, so the characters on both sides of a skipped one are kerned as
        // a pair.
        if (!glyph) continue;
        if (previous) penX += metrics.kerning(previous, code) * kPointsPerPixel;
        previous = code;

        const float top = -static_cast<float>(lines.size() - 1) * lineHeight - glyph->yOffset * kPointsPerPixel;
        const Rect rect(penX + glyph->xOffset * kPointsPerPixel, top - glyph->rect.size.height * kPointsPerPixel,
                        glyph->rect.size.width * kPointsPerPixel, glyph->rect.size.height * kPointsPerPixel);
        const Rect& pixels = glyph->rect;
        glyphs_.push_back({rect, Rect(pixels.getMinX() / pageWidth, pixels.getMinY() / pageHeight,
                                      pixels.size.width / pageWidth, pixels.size.height / pageHeight)});
        penX += glyph->xAdvance * kPointsPerPixel;
        // A glyph may reach past its own advance, so its right edge counts too.
        lines.back().width = std::max({lines.back().width, penX, rect.getMaxX()});
    }

    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    const float height = static_cast<float>(lines.size()) * lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float slack = width - lines[i].width;
        const float shift = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? slack / 2 : slack;
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstGlyph : glyphs_.size();
        // Line tops count down from 0 until here; adding height moves the block to 0..height. With
        // two lines of 10, the second line's top goes from -10 to 10.
        for (std::size_t g = lines[i].firstGlyph; g < end; ++g) glyphs_[g].rect.origin += Vec2(shift, height);
    }
    setContentSize({width, height});
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    const Color4B color = drawColor(opacity);
    // glyphs_ is empty when there is no font, so font_ is not followed then.
    for (const PlacedGlyph& glyph : glyphs_) drawTexturedRect(renderer, toWorld, font_->page(), glyph.rect, glyph.uv, color);
}

}  // namespace ink
