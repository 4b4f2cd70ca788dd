// The native side of the phone host: the library-load hook, the renderer's calls and the
// activity's focus change. Everything runs on the host's rendering thread.

#include <jni.h>

#include "engine/core/Log.h"
#include "base/HostBridge.h"
#include "platform/host/JniHost.h"
#include "platform/launch/HostedGame.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHost::setJavaVM(vm);
    static JniHost host;
    HostBridge::install(&host);
    return JNI_VERSION_1_4;
}

// The host says where the game's content is unpacked before the first surface is created.
JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeSetResourcePath(JNIEnv* env, jobject, jstring path) {
    if (!path) {
        ink::log("No resource path given; the working folder stays the game's resource folder");
        return;
    }
    HostedGame::shared().setResourceFolder(JniHost::nativeString(env, path));
}

JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    HostedGame::shared().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeRender(JNIEnv*, jobject) {
    HostedGame::shared().drawFrame();
}

JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeOnPause(JNIEnv*, jobject) {
    HostedGame::shared().pause();
}

JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeOnResume(JNIEnv*, jobject) {
    HostedGame::shared().resume();
}

// What the keyboard raised by "showKeyboard" typed, as text: "\b" deletes the character before
// the caret, "\n" keeps what was typed.
JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBRenderer_nativeTextInput(JNIEnv* env, jobject, jstring text) {
    if (text) HostedGame::shared().textTyped(JniHost::nativeString(env, text));
}

JNIEXPORT void JNICALL Java_com_velmarko_ktb_KTBMainActivity_focusChanged(JNIEnv*, jobject, jboolean focused) {
    HostedGame::shared().focusChanged(focused == JNI_TRUE);
}

}  // extern "C"
