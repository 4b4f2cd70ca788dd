#pragma once
// A host whose preferences live in a typed in-memory map. Each value keeps the type it was
// written with; reading it as another type gives the caller's default, as a typed store would.
// Subclasses decide what an activity call does and whether a change is persisted.

#include <map>
#include <string>
#include <variant>

#include "base/HostBridge.h"

using PreferenceValue = std::variant<int, float, std::string, bool>;
using PreferenceValues = std::map<std::string, PreferenceValue>;

class PreferenceHost : public HostBridge {
public:
    int getInt(const std::string& key, int defaultValue) override;
    float getFloat(const std::string& key, float defaultValue) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void setBool(const std::string& key, bool value) override;
    void remove(const std::string& key) override;
    bool contains(const std::string& key) override;

    const PreferenceValues& values() const { return values_; }

protected:
    explicit PreferenceHost(PreferenceValues initial = {});

    // Runs after every change (a set, or a remove of a present key).
    virtual void preferencesChanged() {}

private:
    template <typename T>
    T read(const std::string& key, const T& defaultValue) const;
    void write(const std::string& key, PreferenceValue value);

    PreferenceValues values_;
};
