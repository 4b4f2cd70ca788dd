/*
 * Turns preference values into XML and back so that each value returns with the same type and
 * bytes. Writing picks the element name from the value's variant index and its text from
 * valueText, then puts key and text in base64 if either would not survive as plain XML. Reading
 * undoes this per entry: entryText decodes, parseValue rebuilds the typed value, and a bad entry
 * is logged and passed over while the rest still load. Both directions lean on the order of
 * kTypeNames.
 */
#include "platform/host/PreferenceFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include <tinyxml2.h>

#include "engine/core/Log.h"
#include "platform/host/HostFiles.h"

namespace {

constexpr const char* kRoot = "preferences";
// Element names by the index of the value's type in PreferenceValue.
constexpr const char* kTypeNames[] = {"int", "float", "string", "bool"};
// This checks the count only. The order has to be kept by hand, because the writer indexes by
// value.index() while parseValue goes by position.
static_assert(std::size(kTypeNames) == std::variant_size_v<PreferenceValue>);

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Collects bytes in `bits` and emits a digit for every 6 bits. The single byte "M" (01001101)
// gives 010011, "T"; the two bits left over are padded to 010000, "Q", and the result is "TQ==".
std::string toBase64(std::string_view bytes) {
    std::string out;
    std::uint32_t bits = 0;
    int pending = 0;
    for (const unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        for (pending += 8; pending >= 6;) {
            pending -= 6;
            out += kBase64Digits[(bits >> pending) & 0x3F];
        }
    }
    if (pending > 0) out += kBase64Digits[(bits << (6 - pending)) & 0x3F];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

// Accepts padded text only, so a length that is no multiple of 4 fails, as does a "=" anywhere but
// at the end. "TQ==" loses its padding, yields 12 bits and so one byte, "M"; the 4 bits left over
// are dropped. Empty text decodes to an empty string.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    text.remove_suffix(text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0);
    std::string out;
    std::uint32_t bits = 0;
    int pending = 0;
    for (const char digit : text) {
        const std::size_t value = kBase64Digits.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if ((pending += 6) >= 8) {
            pending -= 8;
            out += static_cast<char>((bits >> pending) & 0xFF);
        }
    }
    return out;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

// tinyxml2 reads an attribute back byte for byte, except that it turns carriage returns into
// line feeds; other control characters are not XML at all.
bool attributeKeepsExactly(std::string_view text) { return std::none_of(text.begin(), text.end(), isControl); }

// Element text also loses a text node of white space only.
bool textKeepsExactly(std::string_view text) {
    // Empty text is not counted as white space: the reader takes an element without text as an
    // empty string, so it needs no base64.
    const bool onlyWhiteSpace = !text.empty() && text.find_first_not_of(" \t\n") == std::string_view::npos;
    const auto unsafe = [](char c) { return isControl(c) && c != '\t' && c != '\n'; };
    return !onlyWhiteSpace && std::none_of(text.begin(), text.end(), unsafe);
}

// Without a precision, to_chars writes the shortest text that from_chars reads back to the same
// number, whatever the locale.
template <typename Number>
std::string numberText(Number value) {
    char text[64];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    // to_chars adds no terminating NUL, so the length has to come from result.ptr.
    return std::string(text, result.ptr);
}

std::string valueText(const PreferenceValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) return held;
            else if constexpr (std::is_same_v<Held, bool>) return held ? "true" : "false";
            else return numberText(held);
        },
        value);
}

template <typename Number>
std::optional<PreferenceValue> parseNumber(std::string_view text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x", " 12" and an int out of range are all refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<PreferenceValue> parseValue(std::string_view type, std::string_view text) {
    if (type == kTypeNames[0]) return parseNumber<int>(text);
    if (type == kTypeNames[1]) return parseNumber<float>(text);
    if (type == kTypeNames[2]) return std::string(text);
    if (type == kTypeNames[3] && (text == "true" || text == "false")) return text == "true";
    return std::nullopt;
}

std::optional<std::string> entryText(const char* text, bool encoded) {
    if (!text) return std::nullopt;
    return encoded ? fromBase64(text) : std::optional<std::string>(text);
}

// `base`, or "<base>-2", "<base>-3"... whichever no entry has yet.
std::string freeKey(const PreferenceValues& values, const std::string& base) {
    std::string key = base;
    for (int attempt = 2; values.count(key) > 0; ++attempt) key = base + "-" + std::to_string(attempt);
    return key;
}

}  // namespace

PreferenceValues readPreferenceFile(const std::filesystem::path& path) {
    PreferenceValues values;
    tinyxml2::XMLDocument document;
    if (!loadXmlFile(path, kRoot, document)) return values;

    for (const auto* entry = document.RootElement()->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        // Attribute returns null unless the value matches too, so an entry with some other
        // encoding is read as plain text.
        const bool encoded = entry->Attribute("encoding", "base64") != nullptr;
        const auto key = entryText(entry->Attribute("key"), encoded);
        const auto text = entryText(entry->GetText() ? entry->GetText() : "", encoded);
        const auto value = text ? parseValue(entry->Name(), *text) : std::nullopt;
        if (!key || !value) {
            ink::log("%s, line %d: skipped a <%s> entry that is not a valid preference", path.c_str(),
                     entry->GetLineNum(), entry->Name());
            continue;
        }
        // emplace leaves an existing entry alone, which is what keeps the first value under the
        // key.
        const auto [place, added] = values.emplace(*key, *value);
        if (added || place->second == *value) continue;
        // Which of two different values is the right one only the game can tell (a save slot
        // that reads, say): the first stays under the key and the other is kept beside it.
        const std::string aside = freeKey(values, *key + ".duplicate");
        values.emplace(aside, *value);
        ink::log("%s, line %d: a second \"%s\" entry; the first one is used and this one kept as \"%s\"",
                 path.c_str(), entry->GetLineNum(), key->c_str(), aside.c_str());
    }
    return values;
}

bool writePreferenceFile(const std::filesystem::path& path, const PreferenceValues& values, std::string* problem) {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.OpenElement(kRoot);
    for (const auto& [key, value] : values) {
        const std::string text = valueText(value);
        // One flag covers key and text, as the reader decodes both or neither. NUL counts as a
        // control character, so a string holding one goes to base64 and is not cut short by the
        // c_str() calls below.
        const bool encode = !attributeKeepsExactly(key) || !textKeepsExactly(text);
        printer.OpenElement(kTypeNames[value.index()]);
        printer.PushAttribute("key", encode ? toBase64(key).c_str() : key.c_str());
        if (encode) printer.PushAttribute("encoding", "base64");
        printer.PushText(encode ? toBase64(text).c_str() : text.c_str());
        printer.CloseElement();
    }
    printer.CloseElement();
    return writeXmlFile(path, printer, problem);
}
