// Test-only native entries for palmreed.smsPack.GameDriver: they start the game's data in the
// bridge library and make the game ask things of the host. Linked against libzombie_jni, so they
// act on the very game state the host's entries reach.
#include "engine/scene/Director.h"
#include "game/app/HostRequests.h"
#include "game/data/GameProgress.h"
#include "game/data/InitGame.h"
#include "game/data/ProgressStore.h"
#include "host/HostBridge.h"
#include "host/jni/JniHost.h"

#include <jni.h>

#include <map>
#include <string>

namespace {

std::map<int, int> g_paid;

std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) return {};
    std::string out(chars, std::size_t(env->GetStringUTFLength(value)));
    env->ReleaseStringUTFChars(value, chars);
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_palmreed_smsPack_GameDriver_boot(JNIEnv* env, jclass, jstring content, jstring save) {
    eng::Director::get().resources().setRoot(text(env, content));
    if (!game::openProgressStore(text(env, save))) return JNI_FALSE;
    game::InitGame();
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_GameDriver_requestAdvertisement(JNIEnv*, jclass, jint n) {
    game::G_setAdv(int(n));
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_GameDriver_pressBackInHub(JNIEnv*, jclass) { game::G_quitGame(); }

JNIEXPORT jboolean JNICALL Java_palmreed_smsPack_GameDriver_quitRequested(JNIEnv*, jclass) {
    return game::isQuitRequested() ? JNI_TRUE : JNI_FALSE;
}

// The name's UTF-8 bytes, so the Java side compares exactly what the game keeps.
JNIEXPORT jbyteArray JNICALL Java_palmreed_smsPack_GameDriver_playName(JNIEnv* env, jclass) {
    jbyteArray bytes = env->NewByteArray(jsize(game::PlayName.size()));
    if (!bytes) return nullptr;
    env->SetByteArrayRegion(bytes, 0, jsize(game::PlayName.size()), reinterpret_cast<const jbyte*>(game::PlayName.data()));
    return bytes;
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_GameDriver_setCoins(JNIEnv*, jclass, jint coins) {
    game::GameMoney.value = int(coins);
    game::setBase(game::GameMoney);
}

JNIEXPORT jint JNICALL Java_palmreed_smsPack_GameDriver_savedInt(JNIEnv* env, jclass, jstring key) {
    return jint(game::progressStore().getInt(text(env, key), -1));
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_GameDriver_countRewards(JNIEnv*, jclass) {
    g_paid.clear();
    for (int code = game::kAdvRewardFirst; code <= game::kAdvRewardLast; ++code)
        game::setAdvRewardRoute(code, [code] { ++g_paid[code]; });
}

JNIEXPORT jint JNICALL Java_palmreed_smsPack_GameDriver_rewardsPaid(JNIEnv*, jclass, jint code) {
    auto it = g_paid.find(int(code));
    return it == g_paid.end() ? 0 : jint(it->second);
}

JNIEXPORT void JNICALL Java_palmreed_smsPack_GameDriver_callHostMethod(JNIEnv* env, jclass, jstring name, jint argument) {
    if (auto* bridge = dynamic_cast<host::JniHost*>(host::hostBridge())) bridge->callStatic(text(env, name).c_str(), int(argument));
}

} // extern "C"
