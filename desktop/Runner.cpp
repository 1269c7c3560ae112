#include "desktop/Runner.h"

#include "desktop/Bot.h"
#include "desktop/DataFolder.h"
#include "desktop/FrameStats.h"
#include "desktop/Gamepad.h"
#include "desktop/Overlays.h"
#include "desktop/Recorder.h"
#include "desktop/StoreCheck.h"
#include "desktop/WindowSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/BrowserPage.h"
#endif

namespace desktop {

using engine::EventKeyboard;
using engine::EventTouch;

namespace {
constexpr const char* kDesktopId = "com.quorvintide.grabbaroo";
// The drawing surface's title, the one the game itself gives a surface it creates.
constexpr const char* kWindowTitle = "Trundlex";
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
        std::fprintf(stderr,
                     "grabbaroo: cannot open the store %s (see the log); a game that cannot save does not start\n",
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

int dumpStore(const Options& options)
{
    // Read-only: listing a store writes nothing, so it works on read-only media and on a store kept as evidence.
    const std::string path = options.dataDir + "/" + engine::UserDefault::defaultFileName();
    if (::access(path.c_str(), F_OK) != 0) return 0;  // no store yet: nothing to list
    if (!engine::UserDefault::openReadOnly(path)) {
        std::fprintf(stderr, "grabbaroo: --dump-store: cannot read the store %s (see the log)\n", path.c_str());
        engine::UserDefault::destroyInstance();
        return 1;
    }
    static const char* typeNames[] = {"int", "float", "double", "bool", "string"};
    for (const auto& e : engine::UserDefault::getInstance()->entries())
        std::printf("%s\t%s\t%s\n", e.key.c_str(), typeNames[static_cast<int>(e.type)], e.value.c_str());
    engine::UserDefault::destroyInstance();
    return 0;
}

int checkStore(const Options& options)
{
    std::string path = options.dataDir + "/" + engine::UserDefault::defaultFileName();
    std::vector<std::string> violations = checkStoreFile(path);
    for (const std::string& v : violations) std::printf("check-store: %s\n", v.c_str());
    if (violations.empty()) std::printf("check-store: %s keeps every collection rule\n", path.c_str());
    else
        std::printf("check-store: %zu violation%s in %s\n", violations.size(), violations.size() == 1 ? "" : "s",
                    path.c_str());
    return violations.empty() ? 0 : 1;
}

namespace {
// Screenshot names on the command line are the user's own: relative to the working folder, anywhere they like.
std::string absolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + path;
}

// The next frame drawn goes to that file; a failure is logged, the run goes on.
void captureTo(const std::string& path)
{
    engine::utils::captureWindow(
        [path](bool ok, const std::string&) {
            if (!ok) engine::logAt(engine::LogLevel::Error, "screenshot: could not write %s", path.c_str());
        },
        path);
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
    if (name == "f11") return K::KEY_F11;
    if (name == "m") return K::KEY_M;
    return K::KEY_NONE;
}
} // namespace

void ScriptPlayer::captureScripted(const std::string& name) const
{
    // The name was checked as the script was read; the folder is checked here, as it stands now: a link that
    // leads out of the data folder is not followed.
    if (_shotsDir.empty() || !isPlainFileName(name)) {
        engine::logAt(engine::LogLevel::Error, "screenshot: %s refused, no folder for a script's screenshots",
                      name.c_str());
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    char data[PATH_MAX], folder[PATH_MAX];
    const std::string parent = _shotsDir.substr(0, _shotsDir.rfind('/'));
    if (!files->createDirectory(_shotsDir) || !realpath(parent.c_str(), data) || !realpath(_shotsDir.c_str(), folder) ||
        std::string(folder) != std::string(data) + "/" + kScriptShotsFolder) {
        engine::logAt(engine::LogLevel::Error, "screenshot: %s is not a folder inside the data folder, %s not written",
                      _shotsDir.c_str(), name.c_str());
        return;
    }
    captureTo(std::string(folder) + "/" + name);
}

uint64_t ScriptPlayer::lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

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
        case ScriptEvent::Kind::Screenshot: captureScripted(e.text); break;
        case ScriptEvent::Kind::Quit: quit = true; break;
        case ScriptEvent::Kind::Background:
        case ScriptEvent::Kind::Foreground:
            if (_lifecycle) _lifecycle(e.kind == ScriptEvent::Kind::Background);
            break;
        case ScriptEvent::Kind::Resize:
            if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView())
                view->resizeFrame(static_cast<int>(e.x), static_cast<int>(e.y));
            break;
        }
    }
    return quit;
}

namespace {
// --script: its events, and the settings a recorded session carries. On a script that does not read, one line
// per problem on stderr, each naming the file (and the line), and false.
bool readScript(const Options& options, std::vector<ScriptEvent>& events, ScriptSettings& scripted)
{
    if (options.scriptPath.empty()) return true;
    std::string error;
    auto parsed = loadScript(options.scriptPath, error, &scripted);
    if (!parsed) {
        size_t start = 0;
        while (start <= error.size()) {
            size_t end = error.find('\n', start);
            if (end == std::string::npos) end = error.size();
            std::fprintf(stderr, "grabbaroo: --script %s: %s\n", options.scriptPath.c_str(),
                         error.substr(start, end - start).c_str());
            start = end + 1;
        }
        return false;
    }
    events = std::move(*parsed);
    return true;
}

// What the run settles before the view opens. The command line wins over what a recorded script carries.
struct RunSetup {
    bool recording = false;
    std::optional<uint64_t> seed;
    int width = 0, height = 0;
};

// The random source, the clock, the language and the environment SDL reads, for the whole process.
RunSetup setUpProcess(const Options& options, const ScriptSettings& scripted)
{
    RunSetup setup;
    setup.recording = !options.recordPath.empty();
    setup.seed = options.seed ? options.seed : scripted.seed;
    if (!setup.seed && setup.recording) setup.seed = std::random_device{}();
    std::optional<int64_t> now = options.now ? options.now : scripted.now;
    setup.width = options.windowWidth ? options.windowWidth : scripted.windowWidth;
    setup.height = options.windowWidth ? options.windowHeight : scripted.windowHeight;
    if (setup.seed) engine::Random::seed(*setup.seed);
    // A recorded session keeps frame time, as headless runs do, so its replay sees the same clock.
    if (options.headless || setup.recording) {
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
    return setup;
}

// The pieces of one run from the view's opening to the teardown. The members are declared in the order they are
// made, so a run that stops early lets them go in reverse.
class Session {
public:
    Session(const Options& options, const RunSetup& setup, std::unique_ptr<engine::Application> app)
        : _options(options), _setup(setup), _app(std::move(app))
    {
    }

    // The window or headless surface, the recorder on it and the desktop's extras (overlays, mute key, and in a
    // window the gamepad and the remembered window habits). An exit code when the run cannot go on.
    std::optional<int> openView();
    // The host activity, then the app's launch. An exit code when the app did not start.
    std::optional<int> startGame();
    // Frames until the script, the bot, the frame limit or the window ends them; the number of frames run.
    uint64_t loop(std::vector<ScriptEvent> script, FrameStatsWriter& frameStats, const FrameHook& afterFrame);

    // The loop in pieces, for a host that owns the loop itself (the browser calls once a display frame).
    // The script, the bot and the frame count, made before the first step.
    void startLoop(std::vector<ScriptEvent> script, FrameStatsWriter& frameStats, const FrameHook& afterFrame);
    // What one pass of the loop did: drew a frame, found the game in the background (nothing drawn, wait a
    // moment), came back to the foreground (go again at once), or ended the run.
    enum class Step { Frame, Idle, Again, Over };
    // Window events and the host, then (in the foreground) input, the script, the bot and one frame.
    Step step();
    // The bot's report; the number of frames run.
    uint64_t endLoop();
    // The page or window went out of sight: the app saves now, before the browser stops calling the loop.
    void enterBackground() { lifecycle(true); }
    // Everything goes, the engine last but the store; the exit code.
    int teardown(uint64_t frames);

private:
    // Going to the background and back is part of a recorded session: the app saves and credits time there.
    void lifecycle(bool background)
    {
        // Told twice (the page's own notice, then the window event behind it) it happens once.
        if (background == _inBackground) return;
        _inBackground = background;
        if (_recorder) _recorder->lifecycle(background);
        if (background) _app->applicationDidEnterBackground();
        else _app->applicationWillEnterForeground();
    }
    // The frame a headless script without quit ends on; 0 when something else ends the run.
    uint64_t scriptedEnd(const ScriptPlayer& player) const;
    // Waits out the rest of the frame's interval in a window; headless runs go as fast as they can.
    void pace(std::chrono::steady_clock::time_point& nextFrame) const;

    const Options& _options;
    const RunSetup _setup;
    std::unique_ptr<engine::Application> _app;
    engine::Director* _director = engine::Director::getInstance();
    engine::GLView* _view = nullptr;
    std::unique_ptr<Recorder> _recorder;
    std::unique_ptr<Gamepad> _pad;
    std::unique_ptr<WindowHabits> _habits;
    std::unique_ptr<host::DesktopHost> _host;
    bool _inBackground = false;

    // The loop's own state, from startLoop on.
    std::unique_ptr<ScriptPlayer> _player;
    std::unique_ptr<Bot> _bot;
    FrameStatsWriter* _frameStats = nullptr;
    FrameHook _afterFrame;
    uint64_t _frame = 0;
    uint64_t _lastFrame = 0;
    bool _quit = false;
};

std::optional<int> Session::openView()
{
    const int width = _setup.width, height = _setup.height;
    _view = _options.headless
                ? engine::GLView::createHeadless(kWindowTitle, width ? width : 640, height ? height : 1136)
                : engine::GLView::createWithRect(kWindowTitle, width, height);
    if (!_view) {
        if (_options.headless)
            std::fprintf(stderr, "grabbaroo: cannot open a headless GL surface (%s)\n",
                         engine::GLView::lastError().c_str());
        else
            std::fprintf(stderr, "grabbaroo: no display to open a window on (%s); use --headless to run without one\n",
                         engine::GLView::lastError().c_str());
        return 1;
    }
    _director->setOpenGLView(_view);
    if (_setup.recording) {
        std::string error;
        _recorder = Recorder::open(_options.recordPath, *_setup.seed, engine::Clock::now(),
                                   _view->getFrameBufferWidth(), _view->getFrameBufferHeight(), error);
        if (!_recorder) {
            std::fprintf(stderr, "grabbaroo: %s\n", error.c_str());
            delete _view;
            return 2;
        }
        // The replay draws at the size recorded first; a window resized meanwhile would lay the game out anew.
        _view->setResizable(false);
        _director->getEventDispatcher()->setInputObserver(_recorder.get());
    }
    // A window draws the frames where something changed; headless, only the captured ones (or all).
    _director->setRenderEveryFrame(_options.headless && _options.renderAll);
    _director->setRenderChangedFrames(!_options.headless);
    _view->setBackgroundHandlers([this] { lifecycle(true); }, [this] { lifecycle(false); });

    installOverlays();
    installMuteKey();
    if (_view->getMode() == engine::GLView::Mode::Window) {
        // A size asked for on the command line (or by a replayed script) wins over the remembered one; a recording
        // opens at the plain default so that its first size is the one it records.
#ifndef __EMSCRIPTEN__  // in the browser the page sizes the canvas: there is no window to remember
        _habits = std::make_unique<WindowHabits>(_view, _options.dataDir, !width && !_setup.recording,
                                                 _setup.recording);
#endif
        _pad = std::make_unique<Gamepad>();
        _view->setControllerListener([this](const engine::ControllerEvent& e) { _pad->handle(e); });
        setTopOverlay([this](engine::Renderer* r) { _pad->draw(r); });
    }
    return std::nullopt;
}

std::optional<int> Session::startGame()
{
    // The host activity: every feature the game asks of the platform, answered on the desktop.
    host::HostConfig hostConfig;
    hostConfig.dataDir = _options.dataDir;
    hostConfig.cloudDir = _options.cloudDir;
    hostConfig.cloudCheck = checkCloudCopy;
    hostConfig.adsAvailable = _options.hostAds != "unavailable";
    hostConfig.headless = _options.headless;
    _host = std::make_unique<host::DesktopHost>(hostConfig);
    HostBridge::install(_host.get());
    if (!_options.newsURL.empty()) WebviewManager::setPageAddressOverride(_options.newsURL, true);
    if (!_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "grabbaroo: the application did not start\n");
        return 1;
    }
    return std::nullopt;
}

uint64_t Session::scriptedEnd(const ScriptPlayer& player) const
{
    // A headless script without quit would otherwise run for ever; a little after its last event (and the last
    // screenshot asked for), the captures of that frame are written and the game has settled. --frames, a quit
    // line and the bot end a run their own way.
    if (!_options.headless || _options.scriptPath.empty() || _options.frames || _options.botGrabs > 0 ||
        player.hasQuit())
        return 0;
    uint64_t last = player.lastFrame();
    for (const Screenshot& s : _options.screenshots) last = std::max(last, s.frame);
    return last + kScriptTailFrames;
}

void Session::pace(std::chrono::steady_clock::time_point& nextFrame) const
{
    using clock = std::chrono::steady_clock;
    if (_options.headless) return;
    nextFrame += std::chrono::microseconds(static_cast<int64_t>(_director->getAnimationInterval() * 1e6));
    auto now = clock::now();
    if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    else if (now - nextFrame > std::chrono::milliseconds(100)) nextFrame = now;  // don't race to catch up
}

void Session::startLoop(std::vector<ScriptEvent> script, FrameStatsWriter& frameStats, const FrameHook& afterFrame)
{
    _player = std::make_unique<ScriptPlayer>(std::move(script));
    _player->setLifecycleHandler([this](bool background) { lifecycle(background); });
    _player->setScreenshotFolder(_options.dataDir + "/" + kScriptShotsFolder);
    _lastFrame = scriptedEnd(*_player);
    _bot = _options.botGrabs > 0 ? std::make_unique<Bot>(_options.botGrabs) : nullptr;
    if (_bot && _options.checkStore) _bot->checkStoreAfterEachGrab();
    _frameStats = &frameStats;
    _afterFrame = afterFrame;
}

Session::Step Session::step()
{
    using clock = std::chrono::steady_clock;
    if (_quit || _director->isEnding()) return Step::Over;
    auto t0 = clock::now();
    if (_recorder) _recorder->setFrame(_frame + 1);
    if (!_view->pollEvents()) return Step::Over;
    _host->frame();
    if (!_director->isAnimating()) {
        // In the background: keep reading window events, draw nothing. A script goes on with what it does
        // meanwhile (a recorded session comes back to the foreground here); headless, a script that has
        // nothing left would wait for ever, so the run ends.
        if (_player->deliver(_frame + 1)) return Step::Over;
        if (_options.headless && _player->finished()) return Step::Over;
        return _director->isAnimating() ? Step::Again : Step::Idle;
    }
    ++_frame;
    if (_pad) _pad->frame();
    if (_habits) _habits->frame();
    _quit = _player->deliver(_frame);
    if (_bot && _bot->step()) _quit = true;
    for (const Screenshot& s : _options.screenshots)
        if (s.frame == _frame) captureTo(absolutePath(s.path));
    _director->addInputTime(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
    _director->mainLoop();
    _frameStats->record(_frame);
    if (_afterFrame) _afterFrame(_frame);
    if (_options.frames && _frame >= _options.frames) return Step::Over;
    if (_lastFrame && _frame >= _lastFrame) return Step::Over;
    return _quit ? Step::Over : Step::Frame;
}

uint64_t Session::endLoop()
{
    if (_bot) _bot->report();
    return _frame;
}

uint64_t Session::loop(std::vector<ScriptEvent> script, FrameStatsWriter& frameStats, const FrameHook& afterFrame)
{
    startLoop(std::move(script), frameStats, afterFrame);
    auto nextFrame = std::chrono::steady_clock::now();
    for (Step s = step(); s != Step::Over; s = step()) {
        if (s == Step::Frame) {
            pace(nextFrame);
        } else if (s == Step::Idle) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            nextFrame = std::chrono::steady_clock::now();
        }
    }
    return endLoop();
}

int Session::teardown(uint64_t frames)
{
    if (_recorder) {
        _director->getEventDispatcher()->setInputObserver(nullptr);
        _recorder->finish(frames);
    }
    HostBridge::install(nullptr);
    _view->setControllerListener(nullptr);
    setTopOverlay(nullptr);
    _pad.reset();
    _habits.reset();
    _host.reset();
    engine::Director::destroyInstance();
    delete _view;
    _app.reset();
    // A last try for what a full disk held back; what still cannot be written is said, not dropped quietly.
    if (!engine::UserDefault::getInstance()->retryPending())
        engine::logAt(engine::LogLevel::Error, "grabbaroo: quitting with values the store could not save");
    engine::logAt(engine::LogLevel::Info, "grabbaroo: the store took %llu commits",
                  static_cast<unsigned long long>(engine::UserDefault::commitsTried()));
    engine::UserDefault::destroyInstance();
    // The log was asked for: losing it part-way is a failed run, though the game itself went well.
    bool logLost = engine::Log::fileFailed();
    engine::Log::closeFile();
    return logLost ? 1 : 0;
}
} // namespace

namespace {
// One copy of the game on a data folder at a time: two would each save their own state over the other's. Held
// until the process ends. An exit code when the folder is taken.
std::optional<int> holdDataFolder(const Options& options, std::unique_ptr<DataFolderLock>& lock)
{
    bool busy = false;
    std::string why;
    lock = DataFolderLock::take(options.dataDir, busy, why);
    if (!lock) {
        const std::string message =
            busy ? "another copy of the game is already running on the data folder " + options.dataDir +
                       "; close it first"
                 : why;
        std::fprintf(stderr, "grabbaroo: %s\n", message.c_str());
        if (!options.headless) engine::Device::showErrorBox("grabbaroo", message);
        return busy ? 3 : 2;
    }
    removeStaleTemporaries(options.dataDir);
    return std::nullopt;
}
#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls one step a display frame and paces it itself, so the loop never blocks.
// Everything the run holds lives here until the last step has torn it down.
struct BrowserRun {
    std::unique_ptr<Session> session;
    std::unique_ptr<FrameStatsWriter> frameStats;
    std::unique_ptr<DataFolderLock> lock;
};
BrowserRun* g_browserRun = nullptr;

void browserStep()
{
    const Session::Step s = g_browserRun->session->step();
    browser::afterStep();
    if (s != Session::Step::Over) return;
    emscripten_cancel_main_loop();
    const int code = g_browserRun->session->teardown(g_browserRun->session->endLoop());
    browser::afterStep();
    delete g_browserRun;
    g_browserRun = nullptr;
    browser::runEnded(code);
}

void runInBrowser(std::unique_ptr<Session> session, std::unique_ptr<FrameStatsWriter> frameStats,
                  std::vector<ScriptEvent> script, const FrameHook& afterFrame, std::unique_ptr<DataFolderLock> lock)
{
    g_browserRun = new BrowserRun{std::move(session), std::move(frameStats), std::move(lock)};
    g_browserRun->session->startLoop(std::move(script), *g_browserRun->frameStats, afterFrame);
    browser::onPageHidden([] {
        if (g_browserRun) g_browserRun->session->enterBackground();
    });
    // The browser calls browserStep from its frame callback from now on; main returns and the page lives on.
    emscripten_set_main_loop(browserStep, 0, 0);
}
#endif
} // namespace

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
    if (!readScript(options, script, scripted)) return 2;

    // With the bot, the store is checked after every grab instead (see the loop).
    if (options.checkStore && options.botGrabs == 0) return checkStore(options);
    if (!preparePaths(options)) return 2;
    if (options.dumpStore) return dumpStore(options);
    std::unique_ptr<DataFolderLock> lock;
    if (std::optional<int> taken = holdDataFolder(options, lock)) return *taken;
    engine::UserDefault::setTestFaults({options.failCommitsFrom, options.failCommitsCount, options.killAtCommit,
                                        options.killBeforeCommit});
    if (!prepareStore(options)) return 2;
    applyStoreSets(options);
    const RunSetup setup = setUpProcess(options, scripted);

    auto frameStats = std::make_unique<FrameStatsWriter>();
    if (!options.frameStatsPath.empty() && !frameStats->open(options.frameStatsPath)) return 2;
    std::unique_ptr<engine::Application> app = makeApp();
    app->initGLContextAttrs();

    auto session = std::make_unique<Session>(options, setup, std::move(app));
    if (std::optional<int> failed = session->openView()) return *failed;
    if (std::optional<int> failed = session->startGame()) return *failed;
#ifdef __EMSCRIPTEN__
    runInBrowser(std::move(session), std::move(frameStats), std::move(script), afterFrame, std::move(lock));
    return 0;
#else
    const uint64_t frames = session->loop(std::move(script), *frameStats, afterFrame);
    return session->teardown(frames);
#endif
}

} // namespace desktop
