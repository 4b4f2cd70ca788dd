#pragma once

#include <string>
#include <string_view>

#include <tinyxml2.h>

namespace assetgen {

// Writes an XML property list. Keys keep the order in which they are set.
class Plist {
public:
    class Dict {
    public:
        Dict& set(std::string_view key, std::string_view text);
        Dict& set(std::string_view key, const char* text) { return set(key, std::string_view(text)); }
        Dict& set(std::string_view key, int number);
        Dict& set(std::string_view key, double number);
        Dict& set(std::string_view key, bool flag);
        Dict child(std::string_view key);

    private:
        friend class Plist;
        Dict(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* element) : document_(document), element_(element) {}
        tinyxml2::XMLElement* add(std::string_view key, const char* type);

        tinyxml2::XMLDocument& document_;
        tinyxml2::XMLElement* element_;
    };

    Plist();
    Dict& root() { return root_; }
    std::string text() const;

private:
    tinyxml2::XMLDocument document_;
    Dict root_;
};

// Shortest text that reads back as the same double: the same on every machine.
std::string numberText(double number);

}  // namespace assetgen
