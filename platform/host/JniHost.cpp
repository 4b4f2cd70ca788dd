/*
 * Carries preference, leaderboard and screen requests from C++ to static Java methods over JNI.
 * Each request pairs a constant descriptor with a lambda and hands both to callStatic, which gets
 * the thread's JNIEnv, looks up the class and method, runs the lambda and clears any Java
 * exception. The lambda converts the arguments and makes the typed call. The one state shared
 * between requests is the VM pointer, so setJavaVM must run before a request can reach Java.
 */
#include "platform/host/JniHost.h"

#include <atomic>

#include "engine/core/Log.h"
#include "platform/host/Utf16.h"

namespace {

// The signature lists the argument types in parentheses, then the return type:
// "(Ljava/lang/String;I)I" takes a String and an int and returns an int. It must agree with the
// Call...Method variant and the arguments used below, because the compiler cannot check variadic
// JNI calls against it.
struct HostMethod {
    const char* className;
    const char* name;
    const char* signature;
};

constexpr const char* kActivity = "com/velmarko/ktb/KTBMainActivity";
constexpr const char* kPreferences = "com/velmarko/ktb/PreferenceUtil";

constexpr HostMethod kGetInt{kPreferences, "getInt", "(Ljava/lang/String;I)I"};
constexpr HostMethod kGetFloat{kPreferences, "getFloat", "(Ljava/lang/String;F)F"};
constexpr HostMethod kGetString{kPreferences, "getString",
                                "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"};
constexpr HostMethod kGetBool{kPreferences, "getBool", "(Ljava/lang/String;Z)Z"};
constexpr HostMethod kSetInt{kPreferences, "setInt", "(Ljava/lang/String;I)V"};
constexpr HostMethod kSetFloat{kPreferences, "setFloat", "(Ljava/lang/String;F)V"};
constexpr HostMethod kSetString{kPreferences, "setString", "(Ljava/lang/String;Ljava/lang/String;)V"};
constexpr HostMethod kSetBool{kPreferences, "setBool", "(Ljava/lang/String;Z)V"};
constexpr HostMethod kRemove{kPreferences, "remove", "(Ljava/lang/String;)V"};
constexpr HostMethod kContains{kPreferences, "contains", "(Ljava/lang/String;)Z"};
constexpr HostMethod kUpdateTopScore{kActivity, "updateTopScoreLeaderboard", "(IJ)V"};
constexpr HostMethod kShowLeaderBoard{kActivity, "showLeaderBoard", "()V"};
constexpr HostMethod kShowFBPage{kActivity, "showFBPage", "()V"};
constexpr HostMethod kShowAppPage{kActivity, "showAppPage", "()V"};
constexpr HostMethod kShowKeyboard{kActivity, "showKeyboard", "(Z)V"};

// Atomic because one thread may store it while others read it in currentEnv.
std::atomic<JavaVM*> theVm{nullptr};

// A thread this code attached is detached again when it ends; the engine's own thread comes
// attached by the host and is left alone.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Gives the calling thread's JNIEnv, attaching the thread if the VM does not know it yet. A JNIEnv
// is valid only on its own thread, so it is asked for on each call instead of being kept. Null
// means no VM, an unsupported JNI version or a failed attach.
JNIEnv* currentEnv() {
    JavaVM* vm = theVm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED || vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    // Reached only after a successful attach, so a thread that came attached never gets this
    // object. Later calls on this thread return at the JNI_OK test, and the detach happens once,
    // when the thread ends.
    thread_local ThreadAttachment attachment;
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

// Owns a local reference for the length of one host call. Threads attached here have no Java
// frame that would free them, so every local reference is released explicitly.
template <typename Ref>
class LocalRef {
public:
    LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    Ref ref_;
};

// Null with an exception pending when the VM is out of memory.
LocalRef<jstring> javaString(JNIEnv* env, const std::string& text) {
    // NewString takes UTF-16 units and their count, so a character beyond U+FFFF counts as two: an
    // emoji of four UTF-8 bytes becomes two jchar. NewStringUTF would expect Java's modified UTF-8
    // instead.
    const std::u16string units = utf8ToUtf16(text);
    const jstring created = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    return {env, env->ExceptionCheck() ? nullptr : created};
}

// Looks the static method up, runs `call(env, class, method)` and gives its result, or
// `fallback` when there is no VM, class or method, or when the call threw.
template <typename Result, typename Call>
Result callStatic(const HostMethod& host, Result fallback, Call call) {
    JNIEnv* env = currentEnv();
    if (!env) return fallback;
    const LocalRef<jclass> hostClass(env, env->FindClass(host.className));
    if (!hostClass) {
        // The failed lookup left an exception pending, and ordinary JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return fallback;
    }
    const jmethodID method = env->GetStaticMethodID(hostClass.get(), host.name, host.signature);
    if (!method) {
        env->ExceptionClear();
        return fallback;
    }
    // After a throw this value has no meaning and is dropped for `fallback`. The lambda's own
    // references are released by now, which JNI allows even with an exception pending.
    Result result = call(env, hostClass.get(), method);
    // This also catches the error left by a failed javaString, in which case the lambda skipped
    // the host call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        ink::log("Host method %s.%s threw a Java exception; the call is ignored", host.className, host.name);
        return fallback;
    }
    return result;
}

template <typename Call>
void callStatic(const HostMethod& host, Call call) {
    // A void result cannot be stored, so `true` stands in for one. It is then dropped, and callers
    // do not learn whether the call went through.
    callStatic(host, true, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        call(env, hostClass, method);
        return true;
    });
}

void callWithoutArguments(const HostMethod& host) {
    callStatic(host, [](JNIEnv* env, jclass hostClass, jmethodID method) { env->CallStaticVoidMethod(hostClass, method); });
}

jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

void JniHost::setJavaVM(JavaVM* vm) { theVm.store(vm); }

// `text` must not be null; getString tests that first. GetStringRegion copies the units into a
// buffer sized beforehand, so nothing has to be released afterwards.
std::string JniHost::nativeString(JNIEnv* env, jstring text) {
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

JavaVM* JniHost::javaVM() { return theVm.load(); }

int JniHost::getInt(const std::string& key, int defaultValue) {
    return callStatic(kGetInt, defaultValue, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        const auto javaKey = javaString(env, key);
        return javaKey ? env->CallStaticIntMethod(hostClass, method, javaKey.get(), jint{defaultValue}) : defaultValue;
    });
}

float JniHost::getFloat(const std::string& key, float defaultValue) {
    return callStatic(kGetFloat, defaultValue, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        const auto javaKey = javaString(env, key);
        // A float travels through the C varargs as a double, which the VM expects.
        return javaKey ? env->CallStaticFloatMethod(hostClass, method, javaKey.get(), double{defaultValue})
                       : defaultValue;
    });
}

std::string JniHost::getString(const std::string& key, const std::string& defaultValue) {
    return callStatic(kGetString, defaultValue, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        const auto javaKey = javaString(env, key);
        if (!javaKey) return defaultValue;
        // The key is checked before this second string is made, because NewString may not run
        // while the exception of a failed first one is pending.
        const auto javaDefault = javaString(env, defaultValue);
        if (!javaDefault) return defaultValue;
        const LocalRef<jstring> value(
            env, static_cast<jstring>(env->CallStaticObjectMethod(hostClass, method, javaKey.get(), javaDefault.get())));
        // A throwing call has no result to read; callStatic clears the exception.
        if (env->ExceptionCheck() || !value) return defaultValue;
        return JniHost::nativeString(env, value.get());
    });
}

bool JniHost::getBool(const std::string& key, bool defaultValue) {
    // The fallback and the lambda's result are both jboolean, as callStatic needs one type for the
    // two; the conversion to bool comes last.
    const jboolean value =
        callStatic(kGetBool, toJava(defaultValue), [&](JNIEnv* env, jclass hostClass, jmethodID method) {
            const auto javaKey = javaString(env, key);
            return javaKey ? env->CallStaticBooleanMethod(hostClass, method, javaKey.get(), toJava(defaultValue))
                           : toJava(defaultValue);
        });
    return value == JNI_TRUE;
}

void JniHost::setInt(const std::string& key, int value) {
    callStatic(kSetInt, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        if (const auto javaKey = javaString(env, key)) env->CallStaticVoidMethod(hostClass, method, javaKey.get(), jint{value});
    });
}

void JniHost::setFloat(const std::string& key, float value) {
    callStatic(kSetFloat, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        if (const auto javaKey = javaString(env, key))
            env->CallStaticVoidMethod(hostClass, method, javaKey.get(), double{value});
    });
}

void JniHost::setString(const std::string& key, const std::string& value) {
    callStatic(kSetString, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        const auto javaKey = javaString(env, key);
        if (!javaKey) return;
        if (const auto javaValue = javaString(env, value))
            env->CallStaticVoidMethod(hostClass, method, javaKey.get(), javaValue.get());
    });
}

void JniHost::setBool(const std::string& key, bool value) {
    callStatic(kSetBool, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        if (const auto javaKey = javaString(env, key))
            env->CallStaticVoidMethod(hostClass, method, javaKey.get(), toJava(value));
    });
}

void JniHost::remove(const std::string& key) {
    callStatic(kRemove, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        if (const auto javaKey = javaString(env, key)) env->CallStaticVoidMethod(hostClass, method, javaKey.get());
    });
}

bool JniHost::contains(const std::string& key) {
    // JNI_FALSE is a plain integer macro, so without the explicit type Result would be deduced as
    // int. A false answer can mean an absent key or a call that failed.
    const jboolean found = callStatic(kContains, jboolean{JNI_FALSE}, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        const auto javaKey = javaString(env, key);
        return javaKey ? env->CallStaticBooleanMethod(hostClass, method, javaKey.get()) : jboolean{JNI_FALSE};
    });
    return found == JNI_TRUE;
}

void JniHost::updateTopScoreLeaderboard(int mode, std::int64_t score) {
    callStatic(kUpdateTopScore, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        // The types must match "(IJ)V": a jlong fills 64 bits in the varargs, and a narrower
        // argument would be misread by the VM. The braces turn a narrowing conversion into a
        // compile error.
        env->CallStaticVoidMethod(hostClass, method, jint{mode}, jlong{score});
    });
}

void JniHost::showLeaderBoard() { callWithoutArguments(kShowLeaderBoard); }

void JniHost::showFBPage() { callWithoutArguments(kShowFBPage); }

void JniHost::showAppPage() { callWithoutArguments(kShowAppPage); }

void JniHost::showKeyboard(bool shown) {
    callStatic(kShowKeyboard, [&](JNIEnv* env, jclass hostClass, jmethodID method) {
        env->CallStaticVoidMethod(hostClass, method, toJava(shown));
    });
}
