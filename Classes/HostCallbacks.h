// The callbacks the host activity makes into the game, exported unmangled under the names the host looks up.
// The first two arguments stand for the platform's native-interface environment and class; the game never
// looks at them, so they are opaque types of our own.
#pragma once

struct HostEnv;
struct HostClass;

extern "C" {
// adAvailable = 1 when available is 1, else 0.
void Java_com_quorvintide_grabbaroo_AppActivity_canShow(HostEnv* env, HostClass* cls, int available);
// result 0: the video was watched to the end; the reward chosen by adRewardKind is granted.
void Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(HostEnv* env, HostClass* cls, int result);
// The interstitial has closed: the main loop runs again.
void Java_com_quorvintide_grabbaroo_AppActivity_AdMobEnd(HostEnv* env, HostClass* cls);
// A cloud restore has finished writing the store.
void Java_com_quorvintide_grabbaroo_AppActivity_CloudLoadEnd(HostEnv* env, HostClass* cls);
// The local player's score is ready to be collected.
void Java_com_quorvintide_grabbaroo_AppActivity_callCppCallback(HostEnv* env, HostClass* cls);
}
