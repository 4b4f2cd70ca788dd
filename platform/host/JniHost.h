#pragma once
// The Java host reached through JNI: every operation is a call of a static method of
// "com/velmarko/ktb/PreferenceUtil" or "com/velmarko/ktb/KTBMainActivity". A class or method
// the host lacks is skipped without a word and the caller gets its default; without a Java VM
// every call is skipped that way.

#include <jni.h>

#include "base/HostBridge.h"

class JniHost : public HostBridge {
public:
    // The VM the library-load hook received; calls from any thread attach to it as needed.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // A Java string as UTF-8, exactly (see Utf16.h).
    static std::string nativeString(JNIEnv* env, jstring text);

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

    void updateTopScoreLeaderboard(int mode, std::int64_t score) override;
    void showLeaderBoard() override;
    void showFBPage() override;
    void showAppPage() override;
    // "showKeyboard" "(Z)V": the activity raises or lowers its keyboard and sends what is typed
    // back through the renderer's "nativeTextInput".
    void showKeyboard(bool shown) override;
};
