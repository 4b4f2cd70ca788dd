#pragma once
// The Java VM of a JNI test program: started once in-process before the first test, with the
// class path the program was built for, and handed to JniHost.

#include <jni.h>

#include <string>

namespace jnitest {

JNIEnv* env();

// What the VM printed itself (warnings of -Xcheck:jni among them).
std::string vmOutput();

// Calls a static method "()Ljava/lang/String;" or "(Ljava/lang/String;)Ljava/lang/String;"
// of a test class and gives its result as UTF-8.
std::string callStaticString(const char* className, const char* method);
std::string callStaticString(const char* className, const char* method, const std::string& argument);
void callStaticVoid(const char* className, const char* method);
void callStaticVoid(const char* className, const char* method, const std::string& argument);

}  // namespace jnitest
