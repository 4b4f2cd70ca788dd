/*
 * Turns a .fnt text into glyph and kerning tables and keeps the finished fonts in a process-wide
 * cache. BitmapFont::load resolves the name, looks in the cache, and otherwise has parseBitmapFont
 * run an FntReader over the text before it fetches the page texture. The reader takes the text
 * line by line, splitLine cuts a line into a tag and pairs, and the read function for that tag
 * checks the fields and fills the metrics. A bad value in a field it reads ends the parse. The
 * "common" line has to come before the "char" lines, which are checked against its page size.
 */
#include "engine/ui/BitmapFont.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NumberText.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

constexpr std::int64_t kMaxCodePoint = 0x10FFFF;
// Limits the pixel fields to 65536, so a sum such as x + width is at most 131072: no integer
// overflows, and the conversion to float is exact.
constexpr std::int64_t kMaxPixels = 1 << 16;

// One line of the file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    // Views into the parsed text, not copies: a line is valid only while that text is.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // The first pair with the key wins when a line repeats it. Nothing means the key is absent,
    // whereas a key without a value gives an empty view.
    std::optional<std::string_view> text(std::string_view key) const {
        for (const auto& [k, v] : pairs)
            if (k == key) return v;
        return std::nullopt;
    }
};

// '\r' counts as blank so that CRLF line ends leave nothing behind.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// For the line page id=0 file="a b.png" the tag is page and the pairs are (id, 0) and (file, a
// b.png): quotes protect the blank and are stripped.
FntLine splitLine(std::string_view line) {
    FntLine out;
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < line.size() && isBlank(line[i])) ++i; };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    out.tag = line.substr(tagStart, i - tagStart);
    // Each round consumes at least one character, even for a stray '=' (an empty key), so the loop
    // ends on malformed lines too.
    while (skipBlanks(), i < line.size()) {
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        std::string_view value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t valueStart = ++i;
                while (i < line.size() && line[i] != '"') ++i;
                value = line.substr(valueStart, i - valueStart);
                if (i < line.size()) ++i;
            } else {
                const std::size_t valueStart = i;
                while (i < line.size() && !isBlank(line[i])) ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        out.pairs.emplace_back(key, value);
    }
    return out;
}

class FntReader {
public:
    // Keeps a reference to the name, which must outlive the reader. The line counter is not reset,
    // so one reader serves one text.
    FntReader(const std::string& source) : source_(source) {}

    std::optional<BitmapFontMetrics> read(std::string_view text) {
        BitmapFontMetrics metrics;
        bool haveCommon = false;
        std::size_t start = 0;
        // When the text ends in '\n', start equals text.size() once more and gives an empty line,
        // which matches no tag. After the last line start is past the size and the loop ends.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber_;
            const FntLine line = splitLine(text.substr(start, end - start));
            start = end + 1;
            if (line.tag == "common") {
                haveCommon = true;
                if (!readCommon(line, metrics)) return std::nullopt;
            } else if (line.tag == "page") {
                if (!readPage(line, metrics)) return std::nullopt;
            } else if (line.tag == "char") {
                if (!readChar(line, metrics)) return std::nullopt;
            } else if (line.tag == "kerning") {
                if (!readKerning(line, metrics)) return std::nullopt;
            }
        }
        if (!haveCommon) return fail("no \"common\" line", 0);
        if (metrics.pageFile.empty()) return fail("no \"page\" line with a file", 0);
        return metrics;
    }

private:
    std::nullopt_t fail(const std::string& problem, int line) {
        if (line > 0) log("%s:%d: %s", source_.c_str(), line, problem.c_str());
        else log("%s: %s", source_.c_str(), problem.c_str());
        return std::nullopt;
    }

    // A whole-number field within [low, high]; missing fields take `fallback`.
    std::optional<std::int64_t> number(const FntLine& line, std::string_view key, std::int64_t low,
                                       std::int64_t high, std::optional<std::int64_t> fallback) {
        const auto text = line.text(key);
        // A missing field is an error only without a fallback; a present but unusable value is an
        // error even with one.
        if (!text) {
            if (!fallback) fail("\"" + std::string(line.tag) + "\" without \"" + std::string(key) + "\"", lineNumber_);
            return fallback;
        }
        const auto value = parseInteger(*text);
        if (!value || *value < low || *value > high) {
            fail("bad " + std::string(key) + " \"" + std::string(*text) + "\"", lineNumber_);
            return std::nullopt;
        }
        return value;
    }

    bool readCommon(const FntLine& line, BitmapFontMetrics& metrics) {
        const auto lineHeight = number(line, "lineHeight", 1, kMaxPixels, std::nullopt);
        const auto width = number(line, "scaleW", 1, kMaxPixels, kMaxPixels);
        const auto height = number(line, "scaleH", 1, kMaxPixels, kMaxPixels);
        if (!lineHeight || !width || !height) return false;
        metrics.lineHeight = static_cast<float>(*lineHeight);
        metrics.pageWidth = static_cast<int>(*width);
        metrics.pageHeight = static_cast<int>(*height);
        return true;
    }

    bool readPage(const FntLine& line, BitmapFontMetrics& metrics) {
        const auto id = number(line, "id", 0, kMaxPixels, 0);
        if (!id) return false;
        if (*id != 0) return true;  // glyphs on further pages are skipped with their pages
        const auto file = line.text("file");
        if (!file || file->empty()) {
            fail("\"page\" without a file", lineNumber_);
            return false;
        }
        metrics.pageFile = std::string(*file);
        return true;
    }

    bool readChar(const FntLine& line, BitmapFontMetrics& metrics) {
        const auto id = number(line, "id", 0, kMaxCodePoint, std::nullopt);
        const auto x = number(line, "x", 0, kMaxPixels, std::nullopt);
        const auto y = number(line, "y", 0, kMaxPixels, std::nullopt);
        const auto w = number(line, "width", 0, kMaxPixels, std::nullopt);
        const auto h = number(line, "height", 0, kMaxPixels, std::nullopt);
        const auto xOffset = number(line, "xoffset", -kMaxPixels, kMaxPixels, 0);
        const auto yOffset = number(line, "yoffset", -kMaxPixels, kMaxPixels, 0);
        const auto xAdvance = number(line, "xadvance", -kMaxPixels, kMaxPixels, std::nullopt);
        const auto page = number(line, "page", 0, kMaxPixels, 0);
        if (!id || !x || !y || !w || !h || !xOffset || !yOffset || !xAdvance || !page) return false;
        // With scaleW=256, x=250 and width=10 reach 260 and the font is refused. Before a "common"
        // line the page size is still 0, so a glyph of any extent fails here.
        if (*x + *w > metrics.pageWidth || *y + *h > metrics.pageHeight) {
            fail("glyph " + std::to_string(*id) + " lies outside the page", lineNumber_);
            return false;
        }
        // Glyphs of further pages are checked like the rest but not stored, so they add nothing
        // that glyph() could find.
        if (*page != 0) return true;
        metrics.glyphs[static_cast<char32_t>(*id)] = {
            Rect(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*w), static_cast<float>(*h)),
            static_cast<float>(*xOffset), static_cast<float>(*yOffset), static_cast<float>(*xAdvance)};
        return true;
    }

    bool readKerning(const FntLine& line, BitmapFontMetrics& metrics) {
        const auto first = number(line, "first", 0, kMaxCodePoint, std::nullopt);
        const auto second = number(line, "second", 0, kMaxCodePoint, std::nullopt);
        const auto amount = number(line, "amount", -kMaxPixels, kMaxPixels, std::nullopt);
        if (!first || !second || !amount) return false;
        // The order of the pair matters, and a repeated pair keeps its last amount.
        metrics.kernings[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] = static_cast<float>(*amount);
        return true;
    }

    const std::string& source_;
    int lineNumber_ = 0;
};

std::unordered_map<std::string, std::unique_ptr<BitmapFont>>& cache() {
    static std::unordered_map<std::string, std::unique_ptr<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

const BitmapGlyph* BitmapFontMetrics::glyph(char32_t code) const {
    const auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BitmapFontMetrics::kerning(char32_t first, char32_t second) const {
    const auto it = kernings.find({first, second});
    return it == kernings.end() ? 0.0f : it->second;
}

std::optional<BitmapFontMetrics> parseBitmapFont(std::string_view text, const std::string& sourceName) {
    return FntReader(sourceName).read(text);
}

const BitmapFont* BitmapFont::load(const std::string& fntFile) {
    const std::string path = FileUtils::shared().fullPathForFilename(fntFile);
    if (path.empty()) {
        log("%s: bitmap font not found", fntFile.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so different names for one file share a font.
    if (const auto it = cache().find(path); it != cache().end()) return it->second.get();

    const auto text = FileUtils::shared().getStringFromFile(path);
    if (!text) return nullptr;
    auto metrics = parseBitmapFont(*text, path);
    if (!metrics) return nullptr;
    const std::string pagePath = (std::filesystem::path(path).parent_path() / metrics->pageFile).string();
    Texture2D* page = TextureCache::shared().addImage(pagePath);
    if (!page) {
        log("%s: its page \"%s\" cannot be loaded", path.c_str(), metrics->pageFile.c_str());
        return nullptr;
    }
    // The slot is made only after the page has loaded, so a failed load leaves no entry and the
    // next call tries again. The font sits behind a pointer, so its address stays the same while
    // the map grows.
    auto& slot = cache()[path];
    slot.reset(new BitmapFont(std::move(*metrics), page));
    return slot.get();
}

// Destroys the fonts, so pointers that load returned must not be used afterwards.
void BitmapFont::purgeCache() { cache().clear(); }

}  // namespace ink
