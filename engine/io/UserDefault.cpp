/*
 * Keeps settings as text in a sorted map that mirrors an XML file. Reads and changes of values
 * first pass through loadIfNeeded(), which fills the map once per file path. Typed getters find
 * the text through text() and let Value convert it; typed setters turn their value into text and
 * hand it to set(), which checks the key. Nothing reaches the disk until flush() builds a new
 * document from the map.
 */
#include "engine/io/UserDefault.h"

#include <tinyxml2.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NumberText.h"
#include "engine/io/Value.h"
#include "engine/io/XmlText.h"

namespace ink {
namespace {

// Used for writing only; loading accepts a root element of whatever name.
constexpr const char* kRootName = "settings";

bool isXmlName(const std::string& key) {
    if (key.empty()) return false;
    // The character functions are undefined for negative values, which a plain char above 127 may
    // be, hence the unsigned type here and in the loop.
    const auto first = static_cast<unsigned char>(key[0]);
    if (!std::isalpha(first) && first != '_') return false;
    for (const unsigned char c : key)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

UserDefault& UserDefault::shared() {
    static UserDefault instance;
    return instance;
}

void UserDefault::setFilePath(const std::string& path) {
    filePath_ = path;
    values_.clear();
    // The next access then reads the new file.
    loaded_ = false;
}

// The default is worked out on each call, so it follows the current writable path.
std::string UserDefault::getFilePath() const {
    if (!filePath_.empty()) return filePath_;
    return (std::filesystem::path(FileUtils::shared().getWritablePath()) / kDefaultFileName).string();
}

void UserDefault::loadIfNeeded() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is tried and logged once, not on each
    // access; setFilePath() allows another try.
    loaded_ = true;
    const std::string path = getFilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    // A pipe or a device in its place would block the first read for ever.
    if (!std::filesystem::is_regular_file(path, error)) {
        log("%s: settings not readable (not a regular file); using defaults", path.c_str());
        return;
    }
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        log("%s: settings not readable (%s at line %d); using defaults", path.c_str(), document.ErrorName(),
            document.ErrorLineNum());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root) {
        log("%s: settings not readable (no root element); using defaults", path.c_str());
        return;
    }
    // emplace() keeps the first element when a key is repeated. An element without text is stored
    // as "", so hasKey() still finds it.
    for (const auto* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
        values_.emplace(entry->Name(), entry->GetText() ? entry->GetText() : "");
}

// The pointer leads into the map and must not be used after the key is removed or the file path
// changes.
const std::string* UserDefault::text(const std::string& key) {
    loadIfNeeded();
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : &entry->second;
}

bool UserDefault::hasKey(const std::string& key) { return text(key) != nullptr; }

// Stored text read as a property-list value would be.
template <class T>
T UserDefault::typed(const std::string& key, T fallback, T (Value::*as)(T) const) {
    // A stored "12" read as an integer becomes Value("12").asInt(fallback), which is 12; the
    // fallback is passed on for text that does not convert.
    const std::string* found = text(key);
    return found ? (Value(*found).*as)(fallback) : fallback;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) { return typed(key, fallback, &Value::asBool); }

int UserDefault::getIntegerForKey(const std::string& key, int fallback) { return typed(key, fallback, &Value::asInt); }

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
    return typed(key, fallback, &Value::asFloat);
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) {
    return typed(key, fallback, &Value::asDouble);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
    const std::string* found = text(key);
    return found ? *found : fallback;
}

void UserDefault::set(const std::string& key, std::string value) {
    // A refused key leaves the map as it was, and the caller learns of it only through the log.
    if (!isXmlName(key)) {
        log("Settings key '%s' refused: not a valid XML element name", key.c_str());
        return;
    }
    loadIfNeeded();
    values_[key] = std::move(value);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

// realText() gives text that reads back as the same float, where std::to_string() would cut it to
// six decimals.
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, realText(value)); }

void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, realText(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

void UserDefault::removeKey(const std::string& key) {
    // Erasing before the load would find an empty map, and the later load would bring the key
    // back.
    loadIfNeeded();
    values_.erase(key);
}

bool UserDefault::flush() {
    // Without this, a flush before the first access would replace the stored settings with an
    // empty file.
    loadIfNeeded();
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    auto* root = document.NewElement(kRootName);
    document.InsertEndChild(root);
    // The map's order makes equal settings produce equal files, and setElementText() preserves
    // values made only of whitespace.
    for (const auto& [key, value] : values_) setElementText(*root->InsertNewChildElement(key.c_str()), value);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return FileUtils::writeStringToFile(printer.CStr(), getFilePath());
}

}  // namespace ink
