/*
 * Reads and prints numbers grouped in braces. Each reader hands a shape pattern to one matcher,
 * which walks pattern and text together and returns all the numbers or nothing; a failed match is
 * logged and becomes zeros. The writers share one pair formatter, and their output follows the
 * same patterns.
 */
#include "engine/io/GeometryStrings.h"

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/NumberText.h"

namespace ink {
namespace {

// Reads `shape` ('#' standing for a number, spaces skipped) from `text`.
template <std::size_t N>
std::optional<std::array<float, N>> readNumbers(std::string_view text, std::string_view shape) {
    // N must equal the number of '#' in shape, because found is not checked against it.
    std::array<float, N> numbers{};
    std::size_t found = 0, at = 0;
    auto skipSpaces = [&] { while (at < text.size() && text[at] == ' ') ++at; };
    for (const char expected : shape) {
        skipSpaces();
        if (expected != '#') {
            if (at >= text.size() || text[at] != expected) return std::nullopt;
            ++at;
            continue;
        }
        // A number runs up to the next comma or closing brace, which stays for the following
        // pattern character to match. In "{12, 5}" the pieces are "12" and "5".
        const std::size_t end = text.find_first_of(",}", at);
        if (end == std::string_view::npos) return std::nullopt;
        const auto number = parseFloat(text.substr(at, end - at));
        if (!number) return std::nullopt;
        numbers[found++] = *number;
        at = end;
    }
    skipSpaces();
    // Text left over after the last brace rejects the whole string.
    if (at != text.size()) return std::nullopt;
    return numbers;
}

template <std::size_t N>
std::array<float, N> numbersOrZero(std::string_view text, std::string_view shape, const char* kind) {
    if (auto numbers = readNumbers<N>(text, shape)) return *numbers;
    // The precision gives the length because a string_view need not end in a null.
    log("'%.*s' is not a %s; reading it as zero", static_cast<int>(text.size()), text.data(), kind);
    return {};
}

std::string pair(float a, float b) { return "{" + realText(a) + "," + realText(b) + "}"; }

}  // namespace

Vec2 vec2FromString(std::string_view text) {
    const auto n = numbersOrZero<2>(text, "{#,#}", "point");
    return {n[0], n[1]};
}

Size sizeFromString(std::string_view text) {
    const auto n = numbersOrZero<2>(text, "{#,#}", "size");
    return {n[0], n[1]};
}

Rect rectFromString(std::string_view text) {
    const auto n = numbersOrZero<4>(text, "{{#,#},{#,#}}", "rectangle");
    return {n[0], n[1], n[2], n[3]};
}

std::string stringFromVec2(Vec2 point) { return pair(point.x, point.y); }

std::string stringFromSize(Size size) { return pair(size.width, size.height); }

std::string stringFromRect(const Rect& rect) {
    return "{" + stringFromVec2(rect.origin) + "," + stringFromSize(rect.size) + "}";
}

}  // namespace ink
