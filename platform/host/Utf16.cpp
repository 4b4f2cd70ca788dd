/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Malformed input never stops a
 * conversion: the bad piece becomes U+FFFD and work resumes right after it.
 */
#include "platform/host/Utf16.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point starting at text[at] and advances `at` past it.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;

    // A stray continuation byte or a lead of 0xF8 and above gives 0, and only that byte is
    // consumed.
    const int length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0) return kReplacement;
    // The smallest code point that needs `length` bytes; anything below is an overlong form.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for two, three or four
    // bytes.
    char32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte is not consumed, as it may start the next character: E2 41 gives
        // U+FFFD, then "A".
        if (at >= text.size() || !isContinuation(static_cast<unsigned char>(text[at])))
            return kReplacement;
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (point < kMinimum[length] || point > 0x10FFFF || surrogate) return kReplacement;
    return point;
}

// Does not check its input, so callers must pass no surrogate and nothing above 0x10FFFF. U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    // Never more units than bytes: only a four-byte sequence makes two.
    std::u16string out(text.size(), u'\0');
    std::size_t length = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t point = decodeUtf8(text, at);
        if (point < 0x10000) {
            out[length++] = static_cast<char16_t>(point);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the upper bits 0x3D give D83D, the lower ten 0x200
            // give DE00.
            out[length++] = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out[length++] = static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    out.resize(length);
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // The bounds test must precede the look at the next unit, since a high surrogate may end
        // the text.
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // The inner ++at consumes the low surrogate, and the loop then steps past the pair.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++at] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Only this unit is replaced; the one after it is converted on its own.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}
