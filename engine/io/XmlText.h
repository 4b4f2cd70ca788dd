#pragma once
// Element text that reads back exactly as written, for the engine's XML writers.

#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace ink {

// tinyxml2 drops text made only of whitespace when it parses; such text goes out as CDATA.
void setElementText(tinyxml2::XMLElement& element, const std::string& text);

}  // namespace ink
