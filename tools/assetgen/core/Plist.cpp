/*
 * Builds a property list as a tinyxml2 document and prints it. The constructor lays down the
 * declaration, the doctype and a plist element holding the root dict; set and child then append to
 * a dict. A Dict is only a handle into the document, so it must not outlive its Plist.
 */
#include "core/Plist.h"

#include <charconv>

namespace assetgen {

std::string numberText(double number) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number == 0 ? 0.0 : number);  // no "-0"
    return std::string(buffer, result.ptr);
}

Plist::Plist() : root_(document_, nullptr) {
    document_.InsertEndChild(document_.NewDeclaration());
    document_.InsertEndChild(document_.NewUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    tinyxml2::XMLElement* plist = document_.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document_.InsertEndChild(plist);
    root_.element_ = document_.NewElement("dict");
    plist->InsertEndChild(root_.element_);
}

std::string Plist::text() const {
    tinyxml2::XMLPrinter printer;
    document_.Print(&printer);
    return printer.CStr();
}

// A key and its value are paired only by being neighbours, so both are appended here together.
// Keys are not compared: setting one twice writes two entries.
tinyxml2::XMLElement* Plist::Dict::add(std::string_view key, const char* type) {
    tinyxml2::XMLElement* keyElement = document_.NewElement("key");
    keyElement->SetText(std::string(key).c_str());
    element_->InsertEndChild(keyElement);
    tinyxml2::XMLElement* value = document_.NewElement(type);
    element_->InsertEndChild(value);
    return value;
}

Plist::Dict& Plist::Dict::set(std::string_view key, std::string_view text) {
    add(key, "string")->SetText(std::string(text).c_str());
    return *this;
}

Plist::Dict& Plist::Dict::set(std::string_view key, int number) {
    add(key, "integer")->SetText(number);
    return *this;
}

Plist::Dict& Plist::Dict::set(std::string_view key, double number) {
    add(key, "real")->SetText(numberText(number).c_str());
    return *this;
}

Plist::Dict& Plist::Dict::set(std::string_view key, bool flag) {
    // The element's name is itself the value, so it gets no text.
    add(key, flag ? "true" : "false");
    return *this;
}

Plist::Dict Plist::Dict::child(std::string_view key) {
    return Dict(document_, add(key, "dict"));
}

}  // namespace assetgen
