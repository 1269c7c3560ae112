// The game's requests to the host activity: rewarded videos, interstitials, notifications, leaderboards,
// achievements, cloud copy, sharing, rating and links. Each is a static host method called through HostBridge.
#pragma once

#include <functional>
#include <string>

class GameSharing {
public:
    static void UnityAdsCanShow();
    static void UnityAdsShow();
    static void AdMob();
    // Schedules the coins-full notification when notifications are on and the coins are not full.
    static void SettingNoti();
    static void CancelNoti();
    static void SubmitScore(int score, int board);
    static void ShowLeaderboards(int board);
    static void UnlockAchivement(int id);
    static void ShowAchievementsUI();
    static void CloudSave();
    static void CloudLoad();
    // Shares the saved screenshot with ShareText().
    static void ShowSNS();
    // Opens the store page (StoreLink) with the engine's open-URL.
    static void ShowRate();
    // The play scene's banner: the host opens the link that belongs to machine machineNo's banner.
    static void ShowBannerLink(int machineNo);

    // The store page: the store's "StoreLink" text when it is an http(s) address, else the built-in one.
    static std::string StoreLink();
    static constexpr const char* kStoreLinkKey = "StoreLink";
    static constexpr const char* kDefaultStoreLink =
        "https://play.google.com/store/apps/details?id=com.quorvintide.grabbaroo";
    // The share text in the given language index (0 Korean, 1 Japanese, else English).
    static std::string ShareText(int lang);

    // How ShowRate opens an address: the engine's open-URL unless replaced (tests record it instead).
    static void setOpenURL(std::function<bool(const std::string&)> openURL);

    // Filled by the host's callCppCallback: the local player's score, and whether a score was asked for.
    static int localPlayerScore;
    static bool scoreRequested;
};
