#pragma once
// The game's one door to the host: the typed preference store and the activity functions
// (leaderboard, social page, store page). The game runs unchanged over JNI, over the desktop
// host and over the in-memory test host.

#include <cstdint>
#include <string>

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Typed preferences. A getter gives `defaultValue` for an absent key.
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual float getFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual bool contains(const std::string& key) = 0;

    // Activity functions; each returns at once, the game keeps running.
    // `mode` is 0 for classic, 1 for survival.
    virtual void updateTopScoreLeaderboard(int mode, std::int64_t score) = 0;
    virtual void showLeaderBoard() = 0;
    virtual void showFBPage() = 0;
    virtual void showAppPage() = 0;
    // A text field is being edited (true) or no longer (false): the host takes typing for it
    // (a phone raises its keyboard) and hands it to the game as text (Application's
    // applicationText). A host without a keyboard of its own does nothing.
    virtual void showKeyboard(bool /*shown*/) {}

    // The host installed at start. The installer owns it and keeps it alive while installed;
    // install(nullptr) uninstalls. Until one is installed, an in-memory host serves (nothing
    // persists, and the first use says so in the log), so tools and tests never meet a null.
    static HostBridge* instance();
    static void install(HostBridge* host);
};
