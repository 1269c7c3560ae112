#include "desktop/Runner.h"

#include "desktop/Bot.h"
#include "desktop/FrameStats.h"
#include "desktop/Gamepad.h"
#include "desktop/Overlays.h"
#include "desktop/Recorder.h"
#include "desktop/StoreCheck.h"
#include "desktop/WindowSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "engine/app/Director.h"
#include "engine/app/ScreenCapture.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/storage/UserDefault.h"
#include "host/DesktopHost.h"

#include "WebviewManager.h"

namespace desktop {

using engine::EventKeyboard;
using engine::EventTouch;

namespace {
constexpr const char* kDesktopId = "com.quorvintide.grabbaroo";
}

std::string assetsDir()
{
    const char* env = std::getenv("GRABBAROO_ASSETS");
    if (env && *env) return env;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "assets";
    std::string path(exe, static_cast<size_t>(n));
    const std::string bin = path.substr(0, path.rfind('/'));
    // In the build tree the assets sit beside the binary; an installed copy finds them under share/.
    const std::string built = bin + "/assets";
    if (access(built.c_str(), F_OK) == 0) return built;
#ifdef GRABBAROO_INSTALLED_ASSETS
    return bin + "/" GRABBAROO_INSTALLED_ASSETS;
#else
    return built;
#endif
}

bool preparePaths(const Options& options)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(assetsDir());
    if (!files->createDirectory(options.dataDir)) {
        std::fprintf(stderr, "grabbaroo: --data-dir: cannot create %s\n", options.dataDir.c_str());
        return false;
    }
    files->setWritablePath(options.dataDir);
    return true;
}

bool prepareStore(const Options& options)
{
    const std::string& dir = options.dataDir;
    std::string probe = dir + "/.write-test-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "grabbaroo: --data-dir: cannot write in %s (%s); a game that cannot save does not start\n",
                     dir.c_str(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    std::string path = dir + "/" + engine::UserDefault::defaultFileName();
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "grabbaroo: the store %s cannot be written (%s); a game that cannot save does not start\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    if (!engine::UserDefault::openAt(path)) {
        std::fprintf(stderr, "grabbaroo: cannot open the store %s (see the log); a game that cannot save does not start\n",
                     path.c_str());
        return false;
    }
    return true;
}

bool applyStoreSets(const Options& options)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const StoreSetting& s : options.storeSets) {
        const char* key = s.key.c_str();
        if (s.type == "int") store->setInteger64ForKey(key, std::strtoll(s.value.c_str(), nullptr, 10));
        else if (s.type == "float") store->setFloatForKey(key, std::strtof(s.value.c_str(), nullptr));
        else if (s.type == "double") store->setDoubleForKey(key, std::strtod(s.value.c_str(), nullptr));
        else if (s.type == "bool") store->setBoolForKey(key, s.value == "true" || s.value == "1");
        else store->setStringForKey(key, s.value);
    }
    return true;
}

void dumpStore()
{
    static const char* typeNames[] = {"int", "float", "double", "bool", "string"};
    for (const auto& e : engine::UserDefault::getInstance()->entries())
        std::printf("%s\t%s\t%s\n", e.key.c_str(), typeNames[static_cast<int>(e.type)], e.value.c_str());
}

int checkStore(const Options& options)
{
    std::string path = options.dataDir + "/" + engine::UserDefault::defaultFileName();
    std::vector<std::string> violations = checkStoreFile(path);
    for (const std::string& v : violations) std::printf("check-store: %s\n", v.c_str());
    if (violations.empty()) std::printf("check-store: %s keeps every collection rule\n", path.c_str());
    else std::printf("check-store: %zu violation%s in %s\n", violations.size(), violations.size() == 1 ? "" : "s", path.c_str());
    return violations.empty() ? 0 : 1;
}

namespace {
// Screenshot names on the command line and in scripts are relative to the working folder.
std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + path;
}

EventKeyboard::KeyCode keyFor(const std::string& name)
{
    using K = EventKeyboard::KeyCode;
    if (name == "back") return K::KEY_BACK;
    if (name == "left") return K::KEY_LEFT_ARROW;
    if (name == "right") return K::KEY_RIGHT_ARROW;
    if (name == "down") return K::KEY_DOWN_ARROW;
    if (name == "up") return K::KEY_UP_ARROW;
    if (name == "space") return K::KEY_SPACE;
    if (name == "f1") return K::KEY_F1;
    if (name == "f3") return K::KEY_F3;
    if (name == "m") return K::KEY_M;
    return K::KEY_NONE;
}
} // namespace

bool ScriptPlayer::deliver(uint64_t frame)
{
    engine::EventDispatcher* d = engine::Director::getInstance()->getEventDispatcher();
    bool quit = false;
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const ScriptEvent& e = _events[_next++];
        engine::Vec2 p(e.x, e.y);
        switch (e.kind) {
        case ScriptEvent::Kind::Touch:
            d->handleTouch(EventTouch::EventCode::BEGAN, 0, p);
            d->handleTouch(EventTouch::EventCode::ENDED, 0, p);
            break;
        case ScriptEvent::Kind::Down:
            _touching = true;
            d->handleTouch(EventTouch::EventCode::BEGAN, 0, p);
            break;
        case ScriptEvent::Kind::Move:
            if (_touching) d->handleTouch(EventTouch::EventCode::MOVED, 0, p);
            break;
        case ScriptEvent::Kind::Up:
            if (_touching) d->handleTouch(EventTouch::EventCode::ENDED, 0, p);
            _touching = false;
            break;
        case ScriptEvent::Kind::Key:
            d->handleKey(keyFor(e.text), true);
            d->handleKey(keyFor(e.text), false);
            break;
        case ScriptEvent::Kind::KeyDown: d->handleKey(keyFor(e.text), true); break;
        case ScriptEvent::Kind::KeyUp: d->handleKey(keyFor(e.text), false); break;
        case ScriptEvent::Kind::Accel: {
            engine::Acceleration acc;
            acc.x = e.x;
            acc.y = e.y;
            acc.z = e.z;
            acc.timestamp = engine::Clock::nowPrecise();
            d->handleAcceleration(acc);
            break;
        }
        case ScriptEvent::Kind::Screenshot: {
            std::string path = absolutePath(e.text);
            engine::utils::captureWindow(
                [path](bool ok, const std::string&) {
                    if (!ok) engine::logAt(engine::LogLevel::Error, "screenshot: could not write %s", path.c_str());
                },
                path);
            break;
        }
        case ScriptEvent::Kind::Quit: quit = true; break;
        case ScriptEvent::Kind::Background:
        case ScriptEvent::Kind::Foreground:
            if (_lifecycle) _lifecycle(e.kind == ScriptEvent::Kind::Background);
            break;
        }
    }
    return quit;
}

int run(const Options& options, const AppFactory& makeApp, const FrameHook& afterFrame)
{
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    engine::Log::setStderrLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (!options.logPath.empty() && !engine::Log::openFile(options.logPath)) return 2;

    std::vector<ScriptEvent> script;
    ScriptSettings scripted;
    if (!options.scriptPath.empty()) {
        std::string error;
        auto parsed = loadScript(options.scriptPath, error, &scripted);
        if (!parsed) {
            // One line per problem, each naming the file (and the line).
            size_t start = 0;
            while (start <= error.size()) {
                size_t end = error.find('\n', start);
                if (end == std::string::npos) end = error.size();
                std::fprintf(stderr, "grabbaroo: --script %s: %s\n", options.scriptPath.c_str(),
                             error.substr(start, end - start).c_str());
                start = end + 1;
            }
            return 2;
        }
        script = std::move(*parsed);
    }

    // With the bot, the store is checked after every grab instead (see below).
    if (options.checkStore && options.botGrabs == 0) return checkStore(options);
    if (!preparePaths(options)) return 2;
    if (options.dumpStore) {
        dumpStore();
        return 0;
    }
    if (!prepareStore(options)) return 2;
    applyStoreSets(options);

    // The command line wins over what a recorded script carries.
    const bool recording = !options.recordPath.empty();
    std::optional<uint64_t> seed = options.seed ? options.seed : scripted.seed;
    if (!seed && recording) seed = std::random_device{}();
    std::optional<int64_t> now = options.now ? options.now : scripted.now;
    const int width = options.windowWidth ? options.windowWidth : scripted.windowWidth;
    const int height = options.windowWidth ? options.windowHeight : scripted.windowHeight;
    if (seed) engine::Random::seed(*seed);
    // A recorded session keeps frame time, as headless runs do, so its replay sees the same clock.
    if (options.headless || recording) {
        engine::Clock::setVirtual(now ? static_cast<double>(*now) : static_cast<double>(engine::Clock::now()));
    } else if (now) {
        engine::Clock::setReal(static_cast<double>(*now) - engine::Clock::nowPrecise());
    }
    if (!options.lang.empty()) engine::Device::setLanguageOverride(options.lang);
    engine::Device::setHeadless(options.headless);
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window's class (X11) and app id (Wayland) are the desktop entry's name, so docks and task bars show the
    // window under the game's entry and icon.
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);

    FrameStatsWriter frameStats;
    if (!options.frameStatsPath.empty() && !frameStats.open(options.frameStatsPath)) return 2;

    std::unique_ptr<engine::Application> app = makeApp();
    app->initGLContextAttrs();

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = options.headless
                               ? engine::GLView::createHeadless("Trundlex", width ? width : 640, height ? height : 1136)
                               : engine::GLView::createWithRect("Trundlex", width, height);
    if (!view) {
        if (options.headless)
            std::fprintf(stderr, "grabbaroo: cannot open a headless GL surface (%s)\n", engine::GLView::lastError().c_str());
        else
            std::fprintf(stderr, "grabbaroo: no display to open a window on (%s); use --headless to run without one\n",
                         engine::GLView::lastError().c_str());
        return 1;
    }
    director->setOpenGLView(view);
    std::unique_ptr<Recorder> recorder;
    if (recording) {
        std::string error;
        recorder = Recorder::open(options.recordPath, *seed, engine::Clock::now(), view->getFrameBufferWidth(),
                                  view->getFrameBufferHeight(), error);
        if (!recorder) {
            std::fprintf(stderr, "grabbaroo: %s\n", error.c_str());
            delete view;
            return 2;
        }
        // The replay draws at the size recorded first; a window resized meanwhile would lay the game out anew.
        view->setResizable(false);
        director->getEventDispatcher()->setInputObserver(recorder.get());
    }
    director->setRenderEveryFrame(!options.headless || options.renderAll);
    // Going to the background and back is part of a recorded session: the app saves and credits time there.
    auto lifecycle = [&app, &recorder](bool background) {
        if (recorder) recorder->lifecycle(background);
        if (background) app->applicationDidEnterBackground();
        else app->applicationWillEnterForeground();
    };
    view->setBackgroundHandlers([lifecycle] { lifecycle(true); }, [lifecycle] { lifecycle(false); });

    installOverlays();
    installMuteKey();
    std::unique_ptr<Gamepad> pad;
    std::unique_ptr<WindowHabits> habits;
    if (view->getMode() == engine::GLView::Mode::Window) {
        // A size asked for on the command line (or by a replayed script) wins over the remembered one; a recording
        // opens at the plain default so that its first size is the one it records.
        habits = std::make_unique<WindowHabits>(view, options.dataDir, !width && !recording, recording);
        pad = std::make_unique<Gamepad>();
        view->setEventFilter([&pad](const SDL_Event& e) { return pad->handle(e); });
        setTopOverlay([&pad](engine::Renderer* r) { pad->draw(r); });
    }
    // The host activity: every feature the game asks of the platform, answered on the desktop.
    host::HostConfig hostConfig;
    hostConfig.dataDir = options.dataDir;
    hostConfig.cloudDir = options.cloudDir;
    hostConfig.adsAvailable = options.hostAds != "unavailable";
    hostConfig.headless = options.headless;
    auto desktopHost = std::make_unique<host::DesktopHost>(hostConfig);
    HostBridge::install(desktopHost.get());
    if (!options.newsURL.empty()) WebviewManager::setPageAddressOverride(options.newsURL, true);
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "grabbaroo: the application did not start\n");
        return 1;
    }

    ScriptPlayer player(std::move(script));
    player.setLifecycleHandler(lifecycle);
    std::unique_ptr<Bot> bot = options.botGrabs > 0 ? std::make_unique<Bot>(options.botGrabs) : nullptr;
    if (bot && options.checkStore) bot->checkStoreAfterEachGrab();
    std::vector<Screenshot> shots = options.screenshots;
    using clock = std::chrono::steady_clock;
    auto nextFrame = clock::now();
    uint64_t frame = 0;
    bool quit = false;
    while (!quit && !director->isEnding()) {
        auto t0 = clock::now();
        if (recorder) recorder->setFrame(frame + 1);
        if (!view->pollEvents()) break;
        desktopHost->frame();
        if (!director->isAnimating()) {
            // In the background: keep reading window events, draw nothing. A script goes on with what it does
            // meanwhile (a recorded session comes back to the foreground here); headless, a script that has
            // nothing left would wait for ever, so the run ends.
            if (player.deliver(frame + 1)) break;
            if (options.headless && player.finished()) break;
            if (director->isAnimating()) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            nextFrame = clock::now();
            continue;
        }
        ++frame;
        if (pad) pad->frame();
        if (habits) habits->frame();
        quit = player.deliver(frame);
        if (bot && bot->step()) quit = true;
        for (const Screenshot& s : shots) {
            if (s.frame != frame) continue;
            std::string path = absolutePath(s.path);
            engine::utils::captureWindow(
                [path](bool ok, const std::string&) {
                    if (!ok) engine::logAt(engine::LogLevel::Error, "screenshot: could not write %s", path.c_str());
                },
                path);
        }
        director->addInputTime(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
        director->mainLoop();
        frameStats.record(frame);
        if (afterFrame) afterFrame(frame);
        if (options.frames && frame >= options.frames) break;
        if (!options.headless) {
            nextFrame += std::chrono::microseconds(static_cast<int64_t>(director->getAnimationInterval() * 1e6));
            auto now = clock::now();
            if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
            else if (now - nextFrame > std::chrono::milliseconds(100)) nextFrame = now;  // don't race to catch up
        }
    }
    if (bot) bot->report();
    if (recorder) {
        director->getEventDispatcher()->setInputObserver(nullptr);
        recorder->finish(frame);
    }
    HostBridge::install(nullptr);
    view->setEventFilter(nullptr);
    setTopOverlay(nullptr);
    pad.reset();
    habits.reset();
    desktopHost.reset();
    engine::Director::destroyInstance();
    delete view;
    app.reset();
    engine::UserDefault::destroyInstance();
    // The log was asked for: losing it part-way is a failed run, though the game itself went well.
    bool logLost = engine::Log::fileFailed();
    engine::Log::closeFile();
    return logLost ? 1 : 0;
}

} // namespace desktop
