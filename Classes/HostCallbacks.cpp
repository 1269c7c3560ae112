// What each host callback changes in the game. They arrive on the main thread, possibly from inside a call
// the game is making to the host (an answer given at once), so they only set fields and call the game.
#include "HostCallbacks.h"

#include "CloudKeyManager.h"
#include "DataManager.h"
#include "GameSharing.h"
#include "HostBridge.h"
#include "SoundManager.h"

#include "engine/app/Director.h"

extern "C" {

void Java_com_quorvintide_grabbaroo_AppActivity_canShow(HostEnv*, HostClass*, int available)
{
    DataManager::getInstance()->adAvailable = available == 1 ? 1 : 0;
}

void Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(HostEnv*, HostClass*, int result)
{
    // A video closed early grants nothing (and the music stays muted until the next scene's music starts).
    if (result != 0) return;
    SoundManager::getInstance()->ResumeBGM();
    DataManager* dm = DataManager::getInstance();
    if (dm->adRewardKind == 1) {
        dm->StartAdBoost();
    } else if (dm->adRewardKind == 3) {
        dm->pendingGold += 100;
        dm->SaveGold();
    }
}

void Java_com_quorvintide_grabbaroo_AppActivity_AdMobEnd(HostEnv*, HostClass*)
{
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
}

void Java_com_quorvintide_grabbaroo_AppActivity_CloudLoadEnd(HostEnv*, HostClass*)
{
    CloudKeyManager::getInstance()->LoadEnd();
}

void Java_com_quorvintide_grabbaroo_AppActivity_callCppCallback(HostEnv*, HostClass*)
{
    if (std::optional<int> score = HostBridge::callStaticInt("collectScore", "()I"))
        GameSharing::localPlayerScore = *score;
    GameSharing::scoreRequested = false;
}

} // extern "C"
