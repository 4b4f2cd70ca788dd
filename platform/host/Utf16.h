#pragma once
// Exact conversions between the game's UTF-8 text and Java's UTF-16 strings. JNI's own
// "modified UTF-8" calls would mangle NUL and every character outside the BMP, so the JNI
// host goes through these and the UTF-16 string calls instead.

#include <string>
#include <string_view>

// Malformed input (bad bytes, overlong forms, encoded surrogates) becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
