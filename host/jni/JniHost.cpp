#include "host/jni/JniHost.h"

#include "engine/core/Log.h"
#include "game/app/HostRequests.h"

#include <string>

#include <glib.h>

namespace host {

JniHost::JniHost(JavaVM* vm, jclass helperClass) : vm_(vm), helperClass_(helperClass) {}

JniHost::~JniHost() {
    JNIEnv* env = nullptr;
    if (helperClass_ && vm_ && vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(helperClass_);
}

void JniHost::setSMS(int code) { callStatic("setSMS", code); }

void JniHost::QuitGame(int code) { callStatic("QuitGame", code); }

void JniHost::callStatic(const char* method, int argument) {
    JNIEnv* env = nullptr;
    if (!helperClass_ || !vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    jmethodID id = env->GetStaticMethodID(helperClass_, method, "(I)V");
    if (!id) {
        // NoSuchMethodError is pending: clear it, or the next JNI call would fail.
        env->ExceptionClear();
        eng::logErrorOnce(std::string("jni:") + method,
                          std::string("the host has no static ") + method + "(int); the request does nothing");
        return;
    }
    env->CallStaticVoidMethod(helperClass_, id, jint(argument));
    if (env->ExceptionCheck()) {
        // The host's own failure must not stay pending in the game's thread.
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}

namespace {
// Never deleted at process exit: by then the VM may be gone. Only an unload of the library
// (its class loader collected) takes it down.
JniHost* g_host = nullptr;
} // namespace

} // namespace host

// The entries the Java host calls. They run on the engine's main thread and do their work at once.
extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Found through the class loader that loads this library, and kept: the engine's own thread
    // would find nothing but the system classes.
    jclass local = env->FindClass(host::JniHost::kHelperClass);
    jclass global = nullptr;
    if (local) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        env->ExceptionClear();
        eng::logError(std::string("the host class ") + host::JniHost::kHelperClass +
                      " is not there; advertisement and quit requests will do nothing");
    }
    delete host::g_host;
    host::g_host = new host::JniHost(vm, global);
    host::setHostBridge(host::g_host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (host::hostBridge() == host::g_host) host::setHostBridge(nullptr);
    delete host::g_host;
    host::g_host = nullptr;
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_JniTestHelper_setPackageName(JNIEnv* env, jclass, jstring name) {
    if (!name) {
        game::PlayName.clear();
        return;
    }
    // Kept whole, however long. Read as UTF-16 and converted, because JNI's own "UTF" is a
    // modified form that writes characters outside the BMP (and NUL) differently.
    const jsize length = env->GetStringLength(name);
    const jchar* units = env->GetStringChars(name, nullptr);
    if (!units) return;  // out of memory; OutOfMemoryError is pending for the caller
    glong written = 0;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(units), glong(length), nullptr, &written, nullptr);
    env->ReleaseStringChars(name, units);
    if (!utf8) {
        eng::logError("setPackageName: the host's package name is not valid UTF-16; the old one is kept");
        return;
    }
    game::PlayName.assign(utf8, std::size_t(written));
    g_free(utf8);
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_JniTestHelper_exitApp(JNIEnv*, jclass) { game::requestQuit(); }

JNIEXPORT void JNICALL Java_palmreed_smsPack_JniTestHelper_GetBuy(JNIEnv*, jclass, jint code) {
    game::G_advListener(int(code));
}

} // extern "C"
