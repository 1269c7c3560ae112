// The desktop host activity: answers every host method the game calls, by class, name and signature, and
// makes the game's callbacks on the main thread. See DesktopHost.cpp for what each method does here.
#pragma once

#include "HostBridge.h"
#include "host/HostStore.h"
#include "host/Overlay.h"

#include "engine/storage/UserDefault.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class VideoOverlay;

struct HostConfig {
    // Where the game-services file, the cloud copy (cloud/) and shares (shares/) live: the game's data folder.
    std::string dataDir;
    // The cloud copy's folder (a player may point it at a folder their sync client shares); empty: dataDir/cloud.
    std::string cloudDir;
    // What a cloud copy's rows must pass before they replace the store (the game's rules, wired by desktop/);
    // the store's own checks of the file apply either way.
    engine::UserDefault::RowCheck cloudCheck;
    // What "unityadcanshow" answers; without ads no video or interstitial is shown.
    bool adsAvailable = true;
    // Headless runs log notifications instead of showing them.
    bool headless = false;
    float videoSeconds = 5.0f;
    float interstitialSeconds = 3.0f;
    // Starts a program from an argument vector, never through a shell; false when it could not be started.
    // Empty: posix_spawnp. Tests put a recorder here.
    std::function<bool(const std::vector<std::string>& argv)> spawn;
};

class DesktopHost : public HostBridge::Host {
public:
    struct Notification {
        double due = 0;  // seconds since the epoch (engine::Clock)
        std::string title;
        std::string body;
    };

    explicit DesktopHost(HostConfig config);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool offers(const std::string& className, const std::string& method, const std::string& signature) override;
    int invoke(const HostBridge::Call& call) override;

    // Once per pass of the main loop, before the frame: the callbacks that are due, the overlays (one frame of
    // their countdowns, while the frame loop runs) and a notification whose time has come.
    void frame();

    // What is on screen, top-most last; the video or interstitial being shown, if any.
    const std::vector<std::unique_ptr<Overlay>>& overlays() const { return _overlays; }
    Overlay* topOverlay() const { return _overlays.empty() ? nullptr : _overlays.back().get(); }
    VideoOverlay* video() const;
    const std::optional<Notification>& scheduledNotification() const { return _notification; }
    const HostStore& gameServices() const { return _services; }
    std::string cloudCopyPath() const;
    std::string sharesDir() const;
    // shares/ keeps this many, the newest; each new share lets the oldest go.
    static constexpr size_t kKeptShares = 50;

    // Every method this host offers: name and signature.
    static std::vector<std::pair<std::string, std::string>> methodList();

private:
    struct Method;
    static const std::vector<Method>& methods();

    int canShowVideo(const HostBridge::Argument&);
    int startVideo(const HostBridge::Argument&);
    int openInterstitial(const HostBridge::Argument&);
    int scheduleNotification(const HostBridge::Argument&);
    int cancelNotification(const HostBridge::Argument&);
    int gameServicesSupported(const HostBridge::Argument&);
    int selectLeaderboard(const HostBridge::Argument&);
    int submitScore(const HostBridge::Argument&);
    int showLeaderboards(const HostBridge::Argument&);
    int selectAchievement(const HostBridge::Argument&);
    int updateAchievement(const HostBridge::Argument&);
    int showAchievements(const HostBridge::Argument&);
    int collectScore(const HostBridge::Argument&);
    int askCloud(const HostBridge::Argument&);
    int share(const HostBridge::Argument&);
    int openBannerLink(const HostBridge::Argument&);

    void cloudSave();
    void cloudLoad();
    void showNotification(const Notification& n);
    void show(std::unique_ptr<Overlay> overlay);
    void toast(const std::string& text);
    // Runs at the start of the next frame() (the game is never called back from inside a touch handler).
    void later(std::function<void()> callback);
    bool spawn(const std::vector<std::string>& argv);

    HostConfig _config;
    HostStore _services;
    std::vector<std::unique_ptr<Overlay>> _overlays;
    std::vector<std::function<void()>> _later;
    std::optional<Notification> _notification;
    std::optional<int> _leaderboard;   // chosen by "openLeaderboard"
    std::optional<int> _achievement;   // chosen by "openAchievement"
    int _collectBoard = 0;             // the board "collectScore" answers for
};

} // namespace host
