#pragma once
// The engine's own key-value settings store: one XML file whose root holds one element per
// key, the element's text being the value. Values are read once, lazily, and kept in memory;
// setters change memory and flush() writes the whole file. A missing or unreadable file reads
// as an empty store. Main thread only.

#include <map>
#include <string>

namespace ink {

class Value;

class UserDefault {
public:
    static UserDefault& shared();
    // Defaults to "engineSettings.xml" in the writable path.
    static constexpr const char* kDefaultFileName = "engineSettings.xml";

    // Points the store at another file, dropping what was read or set and not flushed.
    void setFilePath(const std::string& path);
    std::string getFilePath() const;

    // Absent keys, and text that does not read as the type, give `fallback`. Text reads as a
    // bool as property lists do: false when empty, "0", "false" or "NO".
    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0);
    double getDoubleForKey(const std::string& key, double fallback = 0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");
    bool hasKey(const std::string& key);

    // A key must be an XML name (a letter or '_' first, then letters, digits, '_', '-', '.');
    // any other key is refused with a log line, as it would make the file unreadable.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes every value to the file, replacing it whole. False, with a log line, on failure.
    bool flush();

private:
    UserDefault() = default;
    const std::string* text(const std::string& key);
    template <class T>
    T typed(const std::string& key, T fallback, T (Value::*as)(T) const);
    void set(const std::string& key, std::string text);
    void loadIfNeeded();

    std::string filePath_;
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
};

}  // namespace ink
