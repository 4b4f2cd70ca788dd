/*
 * Hands the parser the text with its length, so the view needs no closing null, and logs any
 * failure.
 */
#include "combat/XmlReading.h"

#include "engine/core/Log.h"

bool parseXml(tinyxml2::XMLDocument& document, std::string_view text, const std::string& source) {
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return true;
    ink::log("Error occurred while attempting to open XML file");
    ink::log("%s: %s", source.c_str(), document.ErrorStr());
    return false;
}
