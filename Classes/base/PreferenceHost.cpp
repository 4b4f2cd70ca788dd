/*
 * Funnels the typed getters through read and the setters through write, over one map of variants.
 * Both ways of changing the map, write and remove, end in preferencesChanged, where a subclass can
 * persist it.
 */
#include "base/PreferenceHost.h"

#include <utility>

PreferenceHost::PreferenceHost(PreferenceValues initial) : values_(std::move(initial)) {}

template <typename T>
T PreferenceHost::read(const std::string& key, const T& defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // get_if gives null when the key holds another type, so a stored int 1 read as bool gives the
    // default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void PreferenceHost::write(const std::string& key, PreferenceValue value) {
    // Replaces the old type along with the value, and the hook runs even if the value is
    // unchanged.
    values_[key] = std::move(value);
    preferencesChanged();
}

int PreferenceHost::getInt(const std::string& key, int defaultValue) { return read(key, defaultValue); }

float PreferenceHost::getFloat(const std::string& key, float defaultValue) {
    return read(key, defaultValue);
}

std::string PreferenceHost::getString(const std::string& key, const std::string& defaultValue) {
    return read(key, defaultValue);
}

bool PreferenceHost::getBool(const std::string& key, bool defaultValue) { return read(key, defaultValue); }

void PreferenceHost::setInt(const std::string& key, int value) { write(key, value); }

void PreferenceHost::setFloat(const std::string& key, float value) { write(key, value); }

void PreferenceHost::setString(const std::string& key, const std::string& value) { write(key, value); }

void PreferenceHost::setBool(const std::string& key, bool value) { write(key, value); }

void PreferenceHost::remove(const std::string& key) {
    // erase returns how many entries went, so an absent key notifies nobody.
    if (values_.erase(key) > 0) preferencesChanged();
}

bool PreferenceHost::contains(const std::string& key) { return values_.count(key) > 0; }
