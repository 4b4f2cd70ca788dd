/*
 * Looks for a character other than space, tab or line break to choose between plain text and
 * CDATA; an empty string takes the plain path.
 */
#include "engine/io/XmlText.h"

#include <tinyxml2.h>

namespace ink {

void setElementText(tinyxml2::XMLElement& element, const std::string& text) {
    const bool onlyWhitespace = !text.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (onlyWhitespace) {
        tinyxml2::XMLText* cdata = element.GetDocument()->NewText(text.c_str());
        cdata->SetCData(true);
        element.InsertEndChild(cdata);
    } else {
        element.SetText(text.c_str());
    }
}

}  // namespace ink
