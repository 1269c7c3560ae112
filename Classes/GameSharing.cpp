// Host method names, signatures and arguments of every request the game makes.
#include "GameSharing.h"

#include "DataManager.h"
#include "GameData.h"
#include "HostBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/UserDefault.h"

#include <utility>

// Turns the game's requests into host calls by method name and signature, and builds the store
// link and share text that some of them need. Requests go out through HostBridge and their results
// are dropped, so a skipped call goes unnoticed by the caller. Leaderboard and achievement
// requests take two calls in a fixed order, the first naming the board or achievement. ShowRate
// and ShareText both get their address from StoreLink, which checks the stored one at each use.
int GameSharing::localPlayerScore = 0;
bool GameSharing::scoreRequested = false;

namespace {
// Empty until setOpenURL fills it; while empty, ShowRate uses the engine's own open-URL.
std::function<bool(const std::string&)> g_openURL;

// The leaderboard, achievement and cloud requests ask this first; the answer is not used.
void askGPG() { HostBridge::callStaticBool("isGPGSupported", "()Z"); }

bool isWebAddress(const std::string& link)
{
    // rfind from position 0 can match only at the very start, so a prefix further along does not
    // count. The match is case-sensitive.
    auto startsWith = [&](const char* prefix) { return link.rfind(prefix, 0) == 0; };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // Read as unsigned, bytes of 0x80 and above pass; as signed chars they would be negative and
    // count as control characters.
    for (unsigned char c : link)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}
} // namespace

// HostBridge does not compare the signature with the argument, so the two must be kept in step by
// hand: "(I)V" goes with one int.
void GameSharing::UnityAdsCanShow() { HostBridge::callStatic("unityadcanshow", "(I)V", 4); }
void GameSharing::UnityAdsShow() { HostBridge::callStatic("unityadstart", "(I)V", 4); }
void GameSharing::AdMob() { HostBridge::callStatic("JniopenAdmob", "()V"); }

void GameSharing::SettingNoti()
{
    DataManager* dm = DataManager::getInstance();
    dm->SetNotiTime();
    // When notifications are off or no seconds remain, nothing is sent, not even a cancel; that
    // takes CancelNoti.
    if (dm->notiOff == 0 && dm->secondsToFullCoins > 0)
        HostBridge::callStatic("JniSettingNoti", "(I)V", dm->secondsToFullCoins);
}

void GameSharing::CancelNoti() { HostBridge::callStatic("JniCancelNoti", "()V"); }

void GameSharing::SubmitScore(int score, int board)
{
    askGPG();
    // The score call below carries no board, so the board has to go first.
    HostBridge::callStatic("openLeaderboard", "(I)V", board);
    HostBridge::callStatic("submitScoreToLeaderboard", "(I)V", score);
}

void GameSharing::ShowLeaderboards(int board)
{
    askGPG();
    HostBridge::callStatic("openLeaderboard", "(I)V", board);
    HostBridge::callStatic("openLeaderboardUI", "()V");
}

void GameSharing::UnlockAchivement(int id)
{
    askGPG();
    // The id travels only in this call; the update after it carries just the number.
    HostBridge::callStatic("openAchievement", "(I)V", id);
    HostBridge::callStatic("updateAchievement", "(I)V", 100);
}

void GameSharing::ShowAchievementsUI()
{
    askGPG();
    HostBridge::callStatic("showAchievements", "()V");
}

// One host method does both directions; the host asks the player which.
void GameSharing::CloudSave()
{
    askGPG();
    HostBridge::callStatic("CloudTest", "()V");
}

void GameSharing::CloudLoad()
{
    askGPG();
    HostBridge::callStatic("CloudTest", "()V");
}

void GameSharing::ShowSNS()
{
    HostBridge::callStatic("share", "(Ljava/lang/String;)V", ShareText(GameData::getLang()));
}

void GameSharing::ShowRate()
{
    std::string link = StoreLink();
    // The opener's bool answer is ignored, and there is no second try with the engine.
    if (g_openURL) g_openURL(link);
    else engine::Device::openURL(link);
}

void GameSharing::ShowBannerLink(int machineNo) { HostBridge::callStatic("openBannerLink", "(I)V", machineNo); }

std::string GameSharing::StoreLink()
{
    std::string link = engine::UserDefault::getInstance()->getStringForKey(kStoreLinkKey, kDefaultStoreLink);
    if (isWebAddress(link)) return link;
    engine::logAt(engine::LogLevel::Warning, "StoreLink: \"%s\" is not a web address, the built-in link is used",
                  link.c_str());
    return kDefaultStoreLink;
}

std::string GameSharing::ShareText(int lang)
{
    // Stays in place for every language index other than Korean and Japanese.
    const char* opening = "This is my diorama! ";
    if (lang == LANG_KOREAN) opening = "나의 grabbaroo 컬렉션! ";
    else if (lang == LANG_JAPANESE) opening = "私 grabbaroo コレクション！ ";
    return std::string(opening) + "\n#grabbaroo\n" + StoreLink();
}

// Passing an empty function brings back the engine's open-URL.
void GameSharing::setOpenURL(std::function<bool(const std::string&)> openURL) { g_openURL = std::move(openURL); }
