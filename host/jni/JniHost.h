#pragma once

#include "host/HostBridge.h"

#include <jni.h>

namespace host {

// The Android host reached through JNI: the game's requests become calls of the static methods
// of palmreed.smsPack.JniTestHelper. The class is looked up once, when the library is loaded
// (later lookups from the engine's thread would see only the system class loader); the methods
// are looked up at each call, and a missing one makes the call do nothing.
class JniHost : public HostBridge {
public:
    static constexpr const char* kHelperClass = "palmreed/smsPack/JniTestHelper";

    // Keeps the VM and a global reference to the helper class (null if it was not found).
    JniHost(JavaVM* vm, jclass helperClass);
    ~JniHost() override;

    void setSMS(int code) override;
    void QuitGame(int code) override;

    jclass helperClass() const { return helperClass_; }
    // Calls the helper's static void method(int) `method`; nothing if the host has no such method.
    void callStatic(const char* method, int argument);

private:
    JavaVM* vm_;
    jclass helperClass_;  // global reference, or null
};

} // namespace host
