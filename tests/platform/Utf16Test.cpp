/*
 * Converts text between UTF-8 and UTF-16 and compares the results with expected literals.
 * Well-formed text must survive in both directions, while malformed input in either encoding must
 * come out as U+FFFD instead of failing.
 */
#include "platform/host/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Encoding {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf16RoundTrip : public testing::TestWithParam<Encoding> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

// The Nul row passes the length 10 (3 + 1 + 6 characters) because construction from a plain
// literal would end at the embedded zero. Row names become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf16RoundTrip,
    testing::Values(Encoding{"Empty", "", u""}, Encoding{"Ascii", "plain ASCII", u"plain ASCII"},
                    Encoding{"Nul", std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},
                    Encoding{"TwoBytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                    Encoding{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC"},
                    Encoding{"LastOfTheBmp", "\xEF\xBF\xBF", u"\uFFFF"},
                    Encoding{"Emoji", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    Encoding{"LastCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    Encoding{"FirstBeyondTheBmp", "a\xF0\x90\x80\x80z", u"a\U00010000z"}),
    [](const testing::TestParamInfo<Encoding>& info) { return std::string(info.param.name); });

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated sequence before ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"overlong three-byte NUL", "\xE0\x80\x80", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
        {"Java's modified UTF-8 NUL", "\xC0\x80", u"\uFFFD"},
    };
    // A broken sequence gives one U+FFFD as a whole, so E2 82 before "z" becomes a single
    // replacement, not one per byte.
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(utf16ToUtf8(u"a\xD83D" u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    // A low surrogate ahead of a high one is no pair, so each is replaced separately.
    EXPECT_EQ(utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
