/*
 * Wraps tinyxml2 so that parse failures and unexpected elements are logged with their source.
 * Parsing reports success to the caller, while the check for unknown children only logs and
 * changes nothing.
 */
#include "base/XmlReading.h"

#include <algorithm>

#include "engine/core/Log.h"

bool parseXml(tinyxml2::XMLDocument& document, std::string_view text, const std::string& source) {
    // The length is passed because a string_view need not end in a zero byte.
    if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return true;
    ink::log("Error occurred while attempting to open XML file");
    ink::log("%s: %s", source.c_str(), document.ErrorStr());
    return false;
}

void logUnknownChildren(const tinyxml2::XMLElement& parent, std::initializer_list<std::string_view> known,
                        const std::string& source) {
    for (const tinyxml2::XMLElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::find(known.begin(), known.end(), std::string_view(child->Name())) != known.end()) continue;
        ink::log("%s:%d: unknown element <%s> in <%s>; ignored", source.c_str(), child->GetLineNum(), child->Name(),
                 parent.Name());
    }
}
