#pragma once
// XML property lists: <plist> holding one of <dict> (<key> then value, repeated), <array>,
// <string>, <integer>, <real>, <true/>, <false/>, <date> and <data>. Dates and data are kept
// as their text (data without its whitespace) and written back as strings.

#include <string>
#include <string_view>

#include "engine/io/Value.h"

namespace ink {

// A malformed document yields a null value and one log line naming the source and the problem.
// A name is resolved through FileUtils.
Value readPropertyListFile(const std::string& name);
Value parsePropertyList(std::string_view text, const std::string& sourceName);

// Null values are written as empty strings.
std::string writePropertyList(const Value& root);
bool writePropertyListFile(const Value& root, const std::string& path);

}  // namespace ink
