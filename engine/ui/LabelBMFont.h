#pragma once
// A label drawn with a bitmap font: one quad per glyph from the font's page, lines broken at
// "\n" and aligned within the widest line. Characters the font lacks are skipped; a font that
// cannot be read leaves the label empty (the log says why).

#include <string>
#include <vector>

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Label.h"

namespace ink {

class LabelBMFont : public Label {
public:
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    bool init(const std::string& text, const std::string& fntFile, TextAlignment alignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    // False when the font file could not be read: the label then shows nothing.
    bool hasFont() const { return font_ != nullptr; }
    std::size_t getGlyphCount() const { return glyphs_.size(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    struct PlacedGlyph {
        Rect rect;  // in the label, points
        Rect uv;    // in the page, 0..1, v down
    };

    void layout();

    const BitmapFont* font_ = nullptr;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace ink
