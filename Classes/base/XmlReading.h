#pragma once
// One way in for every XML text the game reads, so each failure says the same thing.

#include <initializer_list>
#include <string>
#include <string_view>

#include <tinyxml2.h>

// Parses `text` into `document`. On failure logs "Error occurred while attempting to open XML
// file", then a line naming `source` with the parser's account of what is wrong and where.
bool parseXml(tinyxml2::XMLDocument& document, std::string_view text, const std::string& source);

// Logs every child element of `parent` whose name is not in `known`, by name and line: a typo
// in a data file would otherwise leave out what it holds without a word.
void logUnknownChildren(const tinyxml2::XMLElement& parent, std::initializer_list<std::string_view> known,
                        const std::string& source);
