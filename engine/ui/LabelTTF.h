#pragma once
// A label in a TrueType font, rendered at the content scale into a texture of its own and
// rendered again whenever its text changes. The font "Name" is "fonts/Name.ttf", except for the
// phone system fonts the game names, each of which maps to a bundled face of the same kind
// ("AmericanTypewriter-Bold", "Futura-CondensedExtraBold"); when the file is not among the
// resources the bundled fallback font stands in for it.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"

namespace ink {

class LabelTTF : public Label {
public:
    static constexpr const char* kFallbackFont = "fonts/fallback.ttf";

    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // Lines wrap at `dimensions.width` (when positive) and align within it; a positive height
    // fixes the label's height (text beyond it is cut), otherwise the text sets it.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment);
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextAlignment alignment);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    float getFontSize() const { return fontSize_; }
    // A dark edge of `width` points around the letters, as the bitmap fonts have; the label's
    // colour tints the letters and (far less visibly) their edge. 0 takes it away.
    void enableOutline(const Color3B& color, float width);
    float getOutlineWidth() const { return outlineWidth_; }
    // The font file in use, "" when neither the named nor the fallback font could be found.
    const std::string& getFontFile() const { return fontFile_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // Closes every font and forgets which file stands for which name; labels open theirs again
    // when their text changes.
    static void purgeCachedFonts();

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

protected:
    ~LabelTTF() override;

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    Color3B outlineColor_;
    float outlineWidth_ = 0;
    std::string textureKey_;
    RefPtr<Texture2D> texture_;
};

}  // namespace ink
