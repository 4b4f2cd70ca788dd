/*
 * Converts between numbers and text with the charconv functions, which ignore the locale, so the
 * decimal separator is a point everywhere.
 */
#include "engine/io/NumberText.h"

#include <charconv>

namespace ink {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts no leading plus, so "+5" is read as "5". In "+-5" the plus stays and the
    // text is rejected.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    Number number{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    // Stopping early counts as failure, so "12px" gives nothing rather than 12; a number out of
    // range sets ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) { return parseWhole<std::int64_t>(text); }

std::optional<double> parseReal(std::string_view text) { return parseWhole<double>(text); }

std::optional<float> parseFloat(std::string_view text) { return parseWhole<float>(text); }

template <class Number>
std::string shortestText(Number number) {
    // The longest shortest form of a double takes 24 characters, so the buffer always suffices.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return {buffer, result.ptr};
}

std::string realText(double number) { return shortestText(number); }

std::string realText(float number) { return shortestText(number); }

}  // namespace ink
