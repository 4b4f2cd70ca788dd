#pragma once
// Numbers as text, shared by the readers and writers of the engine's text formats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

// The whole text (surrounding whitespace and a leading '+' allowed) as a number, or nothing.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<double> parseReal(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// The shortest text that reads back as exactly the same number.
std::string realText(double number);
std::string realText(float number);

}  // namespace ink
