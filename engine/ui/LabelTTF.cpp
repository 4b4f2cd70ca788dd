#include "engine/ui/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

// An open font with the file bytes it reads from, which must outlive it.
struct OpenFont {
    std::vector<std::uint8_t> data;
    TTF_Font* font = nullptr;
    // The destructor body runs before data is destroyed, so the font is closed while its bytes
    // still exist.
    ~OpenFont() {
        if (font) TTF_CloseFont(font);
    }
};

struct FontCache {
    // By full path and pixel size; a file that failed to open is kept as null.
    std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>> fonts;
    // Font names to the file that stands for them ("" for none).
    std::map<std::string, std::string> files;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

TTF_Font* openFont(const std::string& fullPath, int pixelSize) {
    auto& slot = fontCache().fonts[{fullPath, pixelSize}];
    if (slot) return slot->font;
    // The slot is filled before anything can fail, so a failed attempt is remembered and not
    // repeated until the cache is purged.
    slot = std::make_unique<OpenFont>();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("LabelTTF: the font library cannot start: %s", TTF_GetError());
        return nullptr;
    }
    auto data = FileUtils::shared().getFileData(fullPath);
    if (!data || data->empty()) return nullptr;
    slot->data = std::move(*data);
    // The stream reads slot->data in place, which is why the bytes are moved into the slot first.
    // The 1 passed below makes SDL_ttf close the stream with the font, or at once if opening
    // fails.
    SDL_RWops* stream = SDL_RWFromConstMem(slot->data.data(), static_cast<int>(slot->data.size()));
    slot->font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    if (!slot->font) log("%s: not a usable font (%s)", fullPath.c_str(), TTF_GetError());
    return slot->font;
}

int pixelSizeFor(float fontSize) {
    // Rounds to whole pixels; a size of 0 or less becomes 1, and 1000 is the upper limit.
    return std::clamp(static_cast<int>(std::lround(fontSize * Texture2D::kContentScale)), 1, 1000);
}

// Phone system fonts that screens ask for by name, and the bundled face that stands in for
// each on every platform: the game's own display face, so that their figures look like every
// other figure of the game.
const std::map<std::string, std::string, std::less<>>& bundledFaces() {
    static const std::map<std::string, std::string, std::less<>> faces = {
        {"AmericanTypewriter-Bold", "fonts/display-bold.otf"},
        {"Futura-CondensedExtraBold", "fonts/display-bold.otf"},
    };
    return faces;
}

// The resource that a font name means: a bundled face, a font file named as such, or
// "fonts/<name>.ttf".
std::string fontResource(const std::string& fontName) {
    const auto bundled = bundledFaces().find(fontName);
    if (bundled != bundledFaces().end()) return bundled->second;
    const auto endsWith = [&fontName](std::string_view suffix) {
        return fontName.size() > suffix.size() &&
               fontName.compare(fontName.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") ? fontName : "fonts/" + fontName + ".ttf";
}

// The named font's file, else the fallback's, else "". Looked up (and a miss logged) once per
// name until the cache is purged.
std::string findFont(const std::string& fontName, int pixelSize) {
    const auto known = fontCache().files.find(fontName);
    if (known != fontCache().files.end()) return known->second;
    const std::string named = fontResource(fontName);
    std::string found;
    for (const std::string& candidate : {named, std::string(LabelTTF::kFallbackFont)}) {
        const std::string path = FileUtils::shared().fullPathForFilename(candidate);
        if (!path.empty() && openFont(path, pixelSize)) {
            found = path;
            break;
        }
        log("LabelTTF: font \"%s\" is not available%s", candidate.c_str(),
            candidate == named ? ", using the fallback font" : "");
    }
    fontCache().files[fontName] = found;
    return found;
}

struct Picture {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
};

// The letters in `colour`, grown by `outline` pixels all round when it is positive.
SDL_Surface* renderGlyphs(TTF_Font* font, const std::string& text, SDL_Color colour, int boxWidth, int outline) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(boxWidth));
    TTF_SetFontOutline(font, 0);  // the font is shared with every label of its size
    return glyphs;
}

// White text on a clear canvas, with an edge of `outline` pixels in `edge` around it when that
// is positive; `box` (pixels, 0 for "as wide/high as the text") wraps and aligns it.
std::optional<Picture> renderText(TTF_Font* font, const std::string& text, int boxWidth, int boxHeight,
                                  TextAlignment alignment, int outline, SDL_Color edge) {
    TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == TextAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                       : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered = renderGlyphs(font, text, SDL_Color{255, 255, 255, 255}, boxWidth, 0);
    if (!rendered) return std::nullopt;  // nothing visible, e.g. only line breaks
    if (outline > 0) {
        // The white letters over their grown dark copy, which stands `outline` further out.
        SDL_Surface* edged = renderGlyphs(font, text, edge, boxWidth, outline);
        if (edged) {
            SDL_Rect at{outline, outline, rendered->w, rendered->h};
            SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(rendered, nullptr, edged, &at);
            SDL_FreeSurface(rendered);
            rendered = edged;
        }
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        log("LabelTTF: cannot convert the text picture: %s", SDL_GetError());
        return std::nullopt;
    }

    Picture picture;
    picture.width = boxWidth > 0 ? boxWidth : surface->w;
    picture.height = boxHeight > 0 ? boxHeight : surface->h;
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4, 0);
    const int slack = picture.width - surface->w;
    const int left = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? slack / 2 : slack;
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(surface->w, picture.width - left);
    for (int y = 0; y < std::min(surface->h, picture.height) && firstColumn < lastColumn; ++y) {
        const auto* source = static_cast<const unsigned char*>(surface->pixels) + static_cast<std::ptrdiff_t>(surface->pitch) * y;
        unsigned char* target = picture.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width)) * 4;
        std::memcpy(target + (left + firstColumn) * 4, source + firstColumn * 4,
                    static_cast<std::size_t>(lastColumn - firstColumn) * 4);
    }
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Left);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, alignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextAlignment alignment) {
    // A fresh number per init gives the label a key that no other label uses, so removing or
    // replacing its texture touches no other.
    static unsigned serial = 0;
    textureKey_ = "LabelTTF#" + std::to_string(++serial);
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontSize_ = fontSize;
    // Negative sizes become 0, which means that the text sets that side.
    dimensions_ = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    alignment_ = alignment;
    fontFile_ = findFont(fontName, pixelSizeFor(fontSize));
    render();
    return true;
}

void LabelTTF::enableOutline(const Color3B& color, float width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0.0f, width);
    render();
}

void LabelTTF::purgeCachedFonts() { fontCache() = {}; }

LabelTTF::~LabelTTF() { TextureCache::shared().removeTextureForKey(textureKey_); }

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::render() {
    texture_ = nullptr;
    TextureCache::shared().removeTextureForKey(textureKey_);
    Size size = dimensions_;
    TTF_Font* font = fontFile_.empty() ? nullptr : openFont(fontFile_, pixelSizeFor(fontSize_));
    const auto toPixels = [](float points) { return static_cast<int>(std::lround(points * Texture2D::kContentScale)); };
    const SDL_Color edge{outlineColor_.r, outlineColor_.g, outlineColor_.b, 255};
    const auto picture = font && !text_.empty()
                             ? renderText(font, text_, toPixels(dimensions_.width), toPixels(dimensions_.height), alignment_,
                                          toPixels(outlineWidth_), edge)
                             : std::nullopt;
    if (picture) {
        texture_ = TextureCache::shared().addRGBA(textureKey_, picture->rgba.data(), picture->width, picture->height);
        size = texture_ ? texture_->getContentSize() : size;
    }
    setContentSize(size);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!texture_) return;
    // The content size was taken from this texture in render, so the quad shows the whole picture
    // at its own size.
    drawTexturedRect(renderer, toWorld, texture_.get(), Rect(Vec2(), getContentSize()), Rect(0, 0, 1, 1),
                     drawColor(opacity));
}

}  // namespace ink
