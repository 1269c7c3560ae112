// DesktopHost: the host methods of class com/quorvintide/grabbaroo/AppActivity as the desktop answers them.
//
//   unityadcanshow (I)V      canShow(1), or canShow(0) with --host-ads unavailable, at once inside the call
//   unityadstart (I)V        a rewarded video overlay; completeUnityAd(0) when watched, (1) when closed early
//                            or when no video is available
//   JniopenAdmob ()V         an interstitial overlay; the director is paused while it shows, AdMobEnd after
//                            (nothing at all, and no pause, when ads are unavailable)
//   JniSettingNoti (I)V      schedules the coins-full notification that many seconds ahead (one at a time);
//                            shown with notify-send when due, logged when headless or without a notifier
//   JniCancelNoti ()V        drops the scheduled notification
//   isGPGSupported ()Z       1
//   openLeaderboard (I)V     chooses the board; the player's best there is then offered by callCppCallback
//   submitScoreToLeaderboard (I)V   keeps the board's best score
//   openLeaderboardUI ()V    a panel of the best scores
//   openAchievement (I)V     chooses the achievement
//   updateAchievement (I)V   raises its progress in percent; 100 unlocks it
//   showAchievements ()V     a panel of every achievement
//   collectScore ()I         the best score of the board the last callCppCallback was about
//   CloudTest ()V            asks "save" or "load": save copies the store into cloud/, load copies it back
//                            and then calls CloudLoadEnd
//   share (Ljava/lang/String;)V   writes the screenshot and the text into shares/ under a timestamped name
//   openBannerLink (I)V      opens the maker's page for the banner of machines 1..11 in the system browser
//
// Skipped on purpose: none of the game's methods. A notification still scheduled when the game quits is
// dropped (the desktop has nothing that would show it later). Rating is not a host method: the game opens the
// store page itself.
#include "host/DesktopHost.h"

#include "HostCallbacks.h"
#include "host/HostPanel.h"
#include "host/HostText.h"
#include "host/VideoOverlay.h"

#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/storage/UserDefault.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <cstdlib>
#include <ctime>
#include <thread>

extern char** environ;

namespace host {

using engine::FileUtils;
using engine::LogLevel;
using engine::logAt;

struct DesktopHost::Method {
    const char* name;
    const char* signature;
    int (DesktopHost::*handler)(const HostBridge::Argument&);
};

namespace {

// The maker's other apps: one store page serves every machine's banner on the desktop.
constexpr const char* kMoreAppsLink = "https://play.google.com/store/apps/developer?id=Quorvintide";
constexpr int kBannerMachines = 11;

// English, Korean, Japanese.
struct Words {
    const char* en;
    const char* ko;
    const char* ja;
};
std::string said(const Words& w) { return say(w.en, w.ko, w.ja); }

const Words kBoardNames[] = {{"Collector", "수집가", "コレクター"}, {"Complete", "컴플리트", "コンプリート"},
                             {"Catcher", "캐처", "キャッチャー"}};
const Words kAchievementNames[] = {
    {"3 new toys", "새 인형 3개", "新しい人形 3体"},
    {"10 new toys", "새 인형 10개", "新しい人形 10体"},
    {"50 new toys", "새 인형 50개", "新しい人形 50体"},
    {"100 new toys", "새 인형 100개", "新しい人形 100体"},
    {"200 new toys", "새 인형 200개", "新しい人形 200体"},
    {"1 machine complete", "기계 1대 완성", "マシン 1台コンプリート"},
    {"3 machines complete", "기계 3대 완성", "マシン 3台コンプリート"},
    {"5 machines complete", "기계 5대 완성", "マシン 5台コンプリート"},
    {"8 machines complete", "기계 8대 완성", "マシン 8台コンプリート"},
    {"10 machines complete", "기계 10대 완성", "マシン 10台コンプリート"},
    {"First share", "첫 공유", "はじめてのシェア"},
    {"10 shares", "공유 10회", "シェア 10回"},
};
constexpr int kKnownBoards = 3;
constexpr int kKnownAchievements = 12;

std::string boardName(int board)
{
    if (board >= 0 && board < kKnownBoards) return said(kBoardNames[board]);
    return say("Board ", "순위표 ", "ランキング ") + std::to_string(board);
}

std::string achievementName(int id)
{
    if (id >= 0 && id < kKnownAchievements) return said(kAchievementNames[id]);
    return say("Achievement ", "업적 ", "実績 ") + std::to_string(id);
}

int intArgument(const HostBridge::Argument& a)
{
    const int* i = std::get_if<int>(&a);
    return i ? *i : 0;
}

std::string localTime(int64_t epoch, const char* format)
{
    std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string canonical(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string out(resolved);
    std::free(resolved);
    return out;
}

// Names this host makes for its own files: letters, digits, '-', '_' and '.', never leading with a dot.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

// A share's stem, "share-YYYYMMDD-HHMMSS" with an optional "-N" for the second and later one of that second,
// as a key that sorts oldest first; false for any other name (a file the player put there is left alone).
bool shareOrder(const std::string& stem, std::pair<std::string, long>& key)
{
    constexpr size_t kStampEnd = 6 + 15;  // "share-" and the stamp
    if (stem.rfind("share-", 0) != 0 || stem.size() < kStampEnd) return false;
    key.first = stem.substr(6, 15);
    key.second = 1;
    if (stem.size() == kStampEnd) return true;
    if (stem[kStampEnd] != '-' || stem.size() > kStampEnd + 5) return false;
    const std::string n = stem.substr(kStampEnd + 1);
    if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    key.second = std::stol(n);
    return true;
}

// Keeps the newest `keep` shares of the folder (a share is its .png and .txt), removes the rest.
void pruneShares(const std::string& folder, size_t keep)
{
    std::map<std::pair<std::string, long>, std::vector<std::string>> shares;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string ext = name.substr(dot);
        std::pair<std::string, long> key;
        if ((ext != ".png" && ext != ".txt") || !shareOrder(name.substr(0, dot), key)) continue;
        shares[key].push_back(entry.path().string());
    }
    if (shares.size() <= keep) return;
    size_t extra = shares.size() - keep;
    for (auto it = shares.begin(); extra > 0 && it != shares.end(); ++it, --extra)
        for (const std::string& file : it->second) std::filesystem::remove(file, ec);
    logAt(LogLevel::Info, "host: shares/ keeps its newest %zu shares", keep);
}

std::string notificationBody()
{
    return say("Your coins are full! Come back and grab a toy.", "코인이 가득 찼어요! 인형을 뽑으러 오세요.",
               "コインが満タンになりました！遊びに来てね。");
}

std::string closeCaption() { return say("Close", "닫기", "閉じる"); }

bool spawnDetached(const std::vector<std::string>& args)
{
    if (args.empty()) return false;
#ifdef __EMSCRIPTEN__
    return false;  // the browser starts no programs; callers fall back to the log
#endif
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped on a side thread so the frame never waits for the program.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

const std::vector<DesktopHost::Method>& DesktopHost::methods()
{
    static const std::vector<Method> table = {
        {"unityadcanshow", "(I)V", &DesktopHost::canShowVideo},
        {"unityadstart", "(I)V", &DesktopHost::startVideo},
        {"JniopenAdmob", "()V", &DesktopHost::openInterstitial},
        {"JniSettingNoti", "(I)V", &DesktopHost::scheduleNotification},
        {"JniCancelNoti", "()V", &DesktopHost::cancelNotification},
        {"isGPGSupported", "()Z", &DesktopHost::gameServicesSupported},
        {"openLeaderboard", "(I)V", &DesktopHost::selectLeaderboard},
        {"submitScoreToLeaderboard", "(I)V", &DesktopHost::submitScore},
        {"openLeaderboardUI", "()V", &DesktopHost::showLeaderboards},
        {"openAchievement", "(I)V", &DesktopHost::selectAchievement},
        {"updateAchievement", "(I)V", &DesktopHost::updateAchievement},
        {"showAchievements", "()V", &DesktopHost::showAchievements},
        {"collectScore", "()I", &DesktopHost::collectScore},
        {"CloudTest", "()V", &DesktopHost::askCloud},
        {"share", "(Ljava/lang/String;)V", &DesktopHost::share},
        {"openBannerLink", "(I)V", &DesktopHost::openBannerLink},
    };
    return table;
}

std::vector<std::pair<std::string, std::string>> DesktopHost::methodList()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const Method& m : methods()) out.emplace_back(m.name, m.signature);
    return out;
}

DesktopHost::DesktopHost(HostConfig config)
    : _config(std::move(config)), _services(_config.dataDir + "/" + HostStore::kFileName)
{
}

DesktopHost::~DesktopHost()
{
    if (HostBridge::installed() == this) HostBridge::install(nullptr);
    _overlays.clear();
}

bool DesktopHost::offers(const std::string& className, const std::string& method, const std::string& signature)
{
    if (className != HostBridge::kActivityClass) return false;
    for (const Method& m : methods())
        if (method == m.name && signature == m.signature) return true;
    return false;
}

int DesktopHost::invoke(const HostBridge::Call& call)
{
    for (const Method& m : methods())
        if (call.method == m.name && call.signature == m.signature) return (this->*m.handler)(call.argument);
    logAt(LogLevel::Warning, "host: no method %s %s", call.method.c_str(), call.signature.c_str());
    return 0;
}

void DesktopHost::later(std::function<void()> callback) { _later.push_back(std::move(callback)); }

void DesktopHost::frame()
{
    std::vector<std::function<void()>> due;
    due.swap(_later);
    for (auto& f : due) f();

    engine::Director* director = engine::Director::getInstance();
    // In the background nothing is drawn, so nothing on screen counts down either.
    if (director->isAnimating()) {
        const float dt = static_cast<float>(director->getAnimationInterval());
        // Indexes, not iterators: a callback made here may show a new overlay.
        for (size_t i = 0; i < _overlays.size(); ++i) {
            Overlay* overlay = _overlays[i].get();
            overlay->attach(Overlay::kBaseZ + static_cast<int>(i));
            overlay->frame(dt);
        }
        _overlays.erase(std::remove_if(_overlays.begin(), _overlays.end(),
                                       [](const std::unique_ptr<Overlay>& o) { return o->finished(); }),
                        _overlays.end());
    }

    if (_notification && engine::Clock::nowPrecise() >= _notification->due) {
        Notification n = *_notification;
        _notification.reset();
        showNotification(n);
    }
}

VideoOverlay* DesktopHost::video() const
{
    for (const auto& o : _overlays)
        if (auto* v = dynamic_cast<VideoOverlay*>(o.get()); v && !v->finished()) return v;
    return nullptr;
}

void DesktopHost::show(std::unique_ptr<Overlay> overlay)
{
    overlay->attach(Overlay::kBaseZ + static_cast<int>(_overlays.size()));
    _overlays.push_back(std::move(overlay));
}

void DesktopHost::toast(const std::string& text) { show(std::make_unique<Toast>(text, 2.5f)); }

bool DesktopHost::spawn(const std::vector<std::string>& argv)
{
    return _config.spawn ? _config.spawn(argv) : spawnDetached(argv);
}

std::string DesktopHost::cloudCopyPath() const
{
    const std::string dir = _config.cloudDir.empty() ? _config.dataDir + "/cloud" : _config.cloudDir;
    return dir + "/" + engine::UserDefault::defaultFileName();
}

std::string DesktopHost::sharesDir() const { return _config.dataDir + "/shares"; }

// ---- videos ----

int DesktopHost::canShowVideo(const HostBridge::Argument&)
{
    // The game reads the answer right after this call returns, so it is given now, not in a later frame.
    Java_com_quorvintide_grabbaroo_AppActivity_canShow(nullptr, nullptr, _config.adsAvailable ? 1 : 0);
    return 0;
}

int DesktopHost::startVideo(const HostBridge::Argument&)
{
    if (video()) {
        logAt(LogLevel::Info, "host: a video is already showing");
        return 0;
    }
    if (!_config.adsAvailable) {
        logAt(LogLevel::Info, "host: no video to show");
        later([] { Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(nullptr, nullptr, VideoOverlay::kClosedEarly); });
        return 0;
    }
    logAt(LogLevel::Info, "host: video started");
    show(std::make_unique<VideoOverlay>(VideoOverlay::Kind::Rewarded, _config.videoSeconds, [](int result) {
        logAt(LogLevel::Info, "host: video %s", result == VideoOverlay::kWatched ? "watched" : "closed early");
        Java_com_quorvintide_grabbaroo_AppActivity_completeUnityAd(nullptr, nullptr, result);
    }));
    return 0;
}

int DesktopHost::openInterstitial(const HostBridge::Argument&)
{
    if (!_config.adsAvailable) {
        logAt(LogLevel::Info, "host: no interstitial to show");
        return 0;
    }
    if (video()) {
        logAt(LogLevel::Info, "host: interstitial skipped, a video is showing");
        return 0;
    }
    logAt(LogLevel::Info, "host: interstitial started");
    // The game stands still under an interstitial; AdMobEnd sets it going again.
    engine::Director::getInstance()->pause();
    show(std::make_unique<VideoOverlay>(VideoOverlay::Kind::Interstitial, _config.interstitialSeconds, [](int) {
        logAt(LogLevel::Info, "host: interstitial ended");
        Java_com_quorvintide_grabbaroo_AppActivity_AdMobEnd(nullptr, nullptr);
    }));
    return 0;
}

// ---- notifications ----

int DesktopHost::scheduleNotification(const HostBridge::Argument& a)
{
    int seconds = intArgument(a);
    if (seconds <= 0) {
        logAt(LogLevel::Info, "host: notification in %d s not scheduled", seconds);
        return 0;
    }
    _notification = Notification{engine::Clock::nowPrecise() + seconds, "grabbaroo", notificationBody()};
    logAt(LogLevel::Info, "host: notification scheduled in %d s", seconds);
    return 0;
}

int DesktopHost::cancelNotification(const HostBridge::Argument&)
{
    if (_notification) logAt(LogLevel::Info, "host: notification cancelled");
    _notification.reset();
    return 0;
}

void DesktopHost::showNotification(const Notification& n)
{
    if (_config.headless) {
        logAt(LogLevel::Info, "host: notification (headless, not shown): %s: %s", n.title.c_str(), n.body.c_str());
        return;
    }
    if (spawn({"notify-send", "--app-name=grabbaroo", n.title, n.body})) {
        logAt(LogLevel::Info, "host: notification shown: %s: %s", n.title.c_str(), n.body.c_str());
        return;
    }
    logAt(LogLevel::Info, "host: no desktop notifier; notification: %s: %s", n.title.c_str(), n.body.c_str());
}

// ---- leaderboards and achievements ----

int DesktopHost::gameServicesSupported(const HostBridge::Argument&) { return 1; }

int DesktopHost::selectLeaderboard(const HostBridge::Argument& a)
{
    const int board = intArgument(a);
    _leaderboard = board;
    // As a platform does once it has loaded the player's entry on the board.
    later([this, board] {
        _collectBoard = board;
        Java_com_quorvintide_grabbaroo_AppActivity_callCppCallback(nullptr, nullptr);
    });
    return 0;
}

int DesktopHost::submitScore(const HostBridge::Argument& a)
{
    const int score = intArgument(a);
    if (!_leaderboard) {
        logAt(LogLevel::Warning, "host: score %d sent before a leaderboard was chosen, dropped", score);
        return 0;
    }
    if (_services.submitScore(*_leaderboard, score))
        logAt(LogLevel::Info, "host: new best on %s: %d", boardName(*_leaderboard).c_str(), score);
    return 0;
}

int DesktopHost::collectScore(const HostBridge::Argument&) { return _services.bestScore(_collectBoard); }

int DesktopHost::showLeaderboards(const HostBridge::Argument&)
{
    std::vector<int> boards;
    for (int b = 0; b < kKnownBoards; ++b) boards.push_back(b);
    for (const auto& [board, best] : _services.scores())
        if (board < 0 || board >= kKnownBoards) boards.push_back(board);
    std::vector<std::string> lines;
    for (int b : boards) {
        std::string score = _services.hasScore(b) ? std::to_string(_services.bestScore(b)) : "-";
        lines.push_back(boardName(b) + ":  " + score);
    }
    show(std::make_unique<PanelOverlay>(say("Leaderboards", "순위표", "ランキング"), lines,
                                        std::vector<PanelOverlay::Choice>{{closeCaption(), {}}}));
    return 0;
}

int DesktopHost::selectAchievement(const HostBridge::Argument& a)
{
    _achievement = intArgument(a);
    return 0;
}

int DesktopHost::updateAchievement(const HostBridge::Argument& a)
{
    const int percent = intArgument(a);
    if (!_achievement) {
        logAt(LogLevel::Warning, "host: achievement progress %d sent before an achievement was chosen, dropped", percent);
        return 0;
    }
    const int id = *_achievement;
    auto before = _services.achievements().find(id);
    bool wasUnlocked = before != _services.achievements().end() && before->second.unlocked();
    _services.updateAchievement(id, percent, engine::Clock::now());
    auto after = _services.achievements().find(id);
    if (!wasUnlocked && after != _services.achievements().end() && after->second.unlocked()) {
        logAt(LogLevel::Info, "host: achievement unlocked: %s", achievementName(id).c_str());
        toast(say("Achievement unlocked: ", "업적 달성: ", "実績解除: ") + achievementName(id));
    }
    return 0;
}

int DesktopHost::showAchievements(const HostBridge::Argument&)
{
    std::vector<int> ids;
    for (int id = 0; id < kKnownAchievements; ++id) ids.push_back(id);
    for (const auto& [id, a] : _services.achievements())
        if (id < 0 || id >= kKnownAchievements) ids.push_back(id);
    std::vector<std::string> lines;
    for (int id : ids) {
        auto it = _services.achievements().find(id);
        int progress = it == _services.achievements().end() ? 0 : it->second.progress;
        std::string state = progress >= 100  ? say("unlocked", "달성", "解除")
                            : progress > 0  ? std::to_string(progress) + "%"
                                            : say("locked", "미달성", "未解除");
        lines.push_back(achievementName(id) + ":  " + state);
    }
    show(std::make_unique<PanelOverlay>(say("Achievements", "업적", "実績"), lines,
                                        std::vector<PanelOverlay::Choice>{{closeCaption(), {}}}));
    return 0;
}

// ---- cloud ----

int DesktopHost::askCloud(const HostBridge::Argument&)
{
    const std::string copy = cloudCopyPath();
    struct stat st;
    bool haveCopy = ::stat(copy.c_str(), &st) == 0;
    std::vector<std::string> lines;
    const std::string when = haveCopy ? localTime(st.st_mtime, "%Y-%m-%d %H:%M") : std::string();
    lines.push_back(haveCopy ? say("Cloud copy of ", "클라우드 사본: ", "クラウドのコピー: ") + when
                             : say("No cloud copy yet", "클라우드 사본이 아직 없어요", "クラウドのコピーはまだありません"));
    lines.push_back(say("Save: copy this game to the cloud", "저장: 이 게임을 클라우드에 복사",
                        "セーブ: このゲームをクラウドにコピー"));
    if (haveCopy)
        lines.push_back(say("Load: bring the cloud copy back", "불러오기: 클라우드 사본을 되돌리기",
                            "ロード: クラウドのコピーを戻す"));
    std::vector<PanelOverlay::Choice> choices;
    choices.push_back({say("Save", "저장", "セーブ"), [this] { cloudSave(); }});
    if (haveCopy) choices.push_back({say("Load", "불러오기", "ロード"), [this] { cloudLoad(); }});
    choices.push_back({say("Cancel", "취소", "キャンセル"), [] { logAt(LogLevel::Info, "host: cloud cancelled"); }});
    show(std::make_unique<PanelOverlay>(say("Cloud", "클라우드", "クラウド"), lines, std::move(choices)));
    return 0;
}

void DesktopHost::cloudSave()
{
    const std::string copy = cloudCopyPath();
    if (engine::UserDefault::getInstance()->backupTo(copy)) {
        logAt(LogLevel::Info, "host: cloud save written to %s", copy.c_str());
        toast(say("Saved to the cloud", "클라우드에 저장했어요", "クラウドにセーブしました"));
    } else {
        toast(say("Cloud save failed", "클라우드 저장 실패", "クラウドへのセーブに失敗しました"));
    }
}

void DesktopHost::cloudLoad()
{
    const std::string copy = cloudCopyPath();
    if (!engine::UserDefault::getInstance()->restoreFrom(copy, _config.cloudCheck)) {
        toast(say("Cloud load failed", "클라우드 불러오기 실패", "クラウドからのロードに失敗しました"));
        return;
    }
    logAt(LogLevel::Info, "host: cloud copy %s restored", copy.c_str());
    toast(say("Restored from the cloud", "클라우드에서 되돌렸어요", "クラウドから戻しました"));
    // At once, before the next frame: every frame the game runs on its old state before it reloads is a frame
    // in which a save of its could write that old state over the restored store.
    Java_com_quorvintide_grabbaroo_AppActivity_CloudLoadEnd(nullptr, nullptr);
}

// ---- share and links ----

int DesktopHost::share(const HostBridge::Argument& a)
{
    const std::string* textArg = std::get_if<std::string>(&a);
    const std::string text = textArg ? *textArg : std::string();
    const std::string dir = sharesDir();
    FileUtils* files = FileUtils::getInstance();
    const std::string data = canonical(_config.dataDir);
    if (data.empty() || !files->createDirectory(dir)) {
        logAt(LogLevel::Error, "host: share folder %s cannot be made", dir.c_str());
        return 0;
    }
    // shares/ must really be inside the data folder (not a link to somewhere else).
    const std::string folder = canonical(dir);
    if (folder.empty() || folder.rfind(data + "/", 0) != 0) {
        logAt(LogLevel::Error, "host: %s is outside %s, nothing shared", folder.c_str(), data.c_str());
        return 0;
    }

    std::string stem = "share-" + localTime(engine::Clock::now(), "%Y%m%d-%H%M%S");
    for (int n = 2; exists(folder + "/" + stem + ".png") || exists(folder + "/" + stem + ".txt"); ++n) {
        if (n > 999) {
            logAt(LogLevel::Error, "host: too many shares named %s, nothing shared", stem.c_str());
            return 0;
        }
        stem = "share-" + localTime(engine::Clock::now(), "%Y%m%d-%H%M%S") + "-" + std::to_string(n);
    }
    if (!isPlainName(stem)) {
        logAt(LogLevel::Error, "host: share name %s refused", stem.c_str());
        return 0;
    }

    const std::string screenshot = _config.dataDir + "/screenshot.png";
    std::vector<uint8_t> picture = exists(screenshot) ? files->getDataFromFile(screenshot) : std::vector<uint8_t>();
    bool ok = files->writeStringToFile(text, folder + "/" + stem + ".txt");
    if (picture.empty()) logAt(LogLevel::Warning, "host: no screenshot at %s, sharing the text only", screenshot.c_str());
    else ok = files->writeDataToFile(picture, folder + "/" + stem + ".png") && ok;
    if (!ok) {
        logAt(LogLevel::Error, "host: share %s could not be written", stem.c_str());
        toast(say("Share failed", "공유 실패", "シェアに失敗しました"));
        return 0;
    }
    logAt(LogLevel::Info, "host: shared %s/%s", folder.c_str(), stem.c_str());
    pruneShares(folder, kKeptShares);
    // The folder, not a path: the player finds it beside the game's other files.
    toast(say("Saved in the shares folder", "shares 폴더에 저장했어요", "shares フォルダに保存しました"));
    return 0;
}

int DesktopHost::openBannerLink(const HostBridge::Argument& a)
{
    const int machine = intArgument(a);
    if (machine < 1 || machine > kBannerMachines) {
        logAt(LogLevel::Warning, "host: no banner link for machine %d", machine);
        return 0;
    }
    engine::Device::openURL(kMoreAppsLink);
    return 0;
}

} // namespace host
