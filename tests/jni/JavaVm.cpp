/*
 * Starts one Java VM for the whole test program and lets tests call static Java methods with plain
 * C++ strings. main() registers an environment that creates the VM before the first test, hands it
 * to JniHost and takes it back at the end. The call functions share withStatic(), which finds the
 * class and method, runs the call and turns a Java exception into a test failure. Whatever the VM
 * prints is gathered in one string for vmOutput(). The calls need the running VM and a thread
 * attached to it.
 */
#include "jni/JavaVm.h"

#include <cstdarg>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/host/JniHost.h"
#include "platform/host/Utf16.h"

namespace jnitest {
namespace {

JavaVM* vm = nullptr;
// Grows over the whole run and is not emptied between tests.
std::string output;

// Takes the place of the VM's own vfprintf. Text beyond 2047 characters is cut from the record,
// but the full length is returned, as vfprintf would.
jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    char line[2048];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    output += line;
    return length;
}

class JavaVmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The options point into this string, so it has to live until the VM has been created.
        std::string classPath = "-Djava.class.path=" STICKBRAWL_JNI_CLASS_PATH;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            // Reports every misuse of JNI (a call with an exception pending, a leaked local reference).
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
            {const_cast<char*>("-Xmx8m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = static_cast<jint>(std::size(options));
        arguments.options = options;
        // An option the VM does not know makes the start fail instead of being skipped.
        arguments.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* created = nullptr;
        // Creating the VM also attaches the calling thread, which is why env() works in tests on
        // this thread.
        const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &arguments);
        ASSERT_EQ(result, JNI_OK) << "could not start a Java VM: " << output;
        JniHost::setJavaVM(vm);
    }

    void TearDown() override {
        // JniHost lets go of the VM before it is destroyed, so it is not left with a dead pointer.
        JniHost::setJavaVM(nullptr);
        if (vm) vm->DestroyJavaVM();
        vm = nullptr;
    }
};

jstring toJava(const std::string& text) {
    // Goes through UTF-16, because NewStringUTF expects Java's modified UTF-8, which writes
    // characters beyond the basic plane differently.
    const std::u16string units = utf8ToUtf16(text);
    return env()->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string toNative(jstring text) {
    // Comes first, since few JNI calls are allowed while an exception is pending. The exception is
    // left for withStatic() to report.
    if (env()->ExceptionCheck()) return "(exception)";
    if (!text) return "(null)";
    std::u16string units(static_cast<std::size_t>(env()->GetStringLength(text)), u'\0');
    env()->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    // Uses up the reference passed in, so the caller must not touch the string afterwards.
    env()->DeleteLocalRef(text);
    return utf16ToUtf8(units);
}

jmethodID findStatic(jclass type, const char* className, const char* method, const char* signature) {
    EXPECT_NE(type, nullptr) << className;
    // A missing method gives null and leaves a Java error pending, which withStatic() clears.
    const jmethodID id = type ? env()->GetStaticMethodID(type, method, signature) : nullptr;
    EXPECT_NE(id, nullptr) << className << "." << method << signature;
    return id;
}

template <typename Call>
auto withStatic(const char* className, const char* method, const char* signature, Call call) {
    const jclass type = env()->FindClass(className);
    const jmethodID id = findStatic(type, className, method, signature);
    // The result is stored in a variable, so the call must return something; the void wrappers
    // return true for that reason.
    auto result = call(type, id);
    EXPECT_FALSE(env()->ExceptionCheck()) << className << "." << method << " threw";
    // Cleared so that one failing call does not spoil the next.
    env()->ExceptionClear();
    if (type) env()->DeleteLocalRef(type);
    return result;
}

}  // namespace

JNIEnv* env() {
    void* current = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for afresh each time; null means no VM or a
    // thread not attached to it.
    if (!vm || vm->GetEnv(&current, JNI_VERSION_1_8) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(current);
}

std::string vmOutput() { return output; }

std::string callStaticString(const char* className, const char* method) {
    return withStatic(className, method, "()Ljava/lang/String;", [](jclass type, jmethodID id) {
        return id ? toNative(static_cast<jstring>(env()->CallStaticObjectMethod(type, id))) : std::string();
    });
}

std::string callStaticString(const char* className, const char* method, const std::string& argument) {
    return withStatic(className, method, "(Ljava/lang/String;)Ljava/lang/String;", [&](jclass type, jmethodID id) {
        const jstring javaArgument = toJava(argument);
        const std::string result =
            id ? toNative(static_cast<jstring>(env()->CallStaticObjectMethod(type, id, javaArgument))) : std::string();
        // Permitted even while an exception is pending, unlike most JNI calls.
        env()->DeleteLocalRef(javaArgument);
        return result;
    });
}

void callStaticVoid(const char* className, const char* method) {
    withStatic(className, method, "()V", [](jclass type, jmethodID id) {
        if (id) env()->CallStaticVoidMethod(type, id);
        return true;
    });
}

void callStaticVoid(const char* className, const char* method, const std::string& argument) {
    withStatic(className, method, "(Ljava/lang/String;)V", [&](jclass type, jmethodID id) {
        const jstring javaArgument = toJava(argument);
        if (id) env()->CallStaticVoidMethod(type, id, javaArgument);
        env()->DeleteLocalRef(javaArgument);
        return true;
    });
}

}  // namespace jnitest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership and deletes the environment itself, so it has to come from new.
    testing::AddGlobalTestEnvironment(new jnitest::JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
