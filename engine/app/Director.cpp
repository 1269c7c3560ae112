/*
 * Runs the game one frame at a time over subsystems it owns and shares with the node tree through
 * SceneContext. mainLoop first lets a waiting scene take over, then steps timers, actions and
 * physics by a fixed interval, and last decides whether the scene must be walked and drawn again
 * or the screen can stay as it is. replaceScene only notes a scene change and setNextScene carries
 * it out, so a scene is not torn down in the middle of its own tick. The director holds one
 * reference to the running scene and one to a waiting one.
 */
#include "engine/app/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Redraw.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
Director* g_director = nullptr;

// A node used before anyone asked for the director (tests, mostly) starts it, as asking for it would.
const bool g_starterSet = (SceneContext::setStarter([] { Director::getInstance(); }), true);

// What reading pages ahead of time may take of a frame.
constexpr double kPreloadMsPerFrame = 2.0;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

double FrameTimes::total() const
{
    double sum = 0;
    for (double v : ms) sum += v;
    return sum;
}

// The names stand in the order of the Phase enum. A phase added there without a name here leaves a
// null pointer at the end of the array, not a compile error.
const char* FrameTimes::phaseName(int phase)
{
    static const char* names[Count] = {"input", "switch", "ticks", "actions", "physics", "visit", "batch", "gl"};
    return phase >= 0 && phase < Count ? names[phase] : "?";
}

Director* Director::getInstance()
{
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::hasInstance() { return g_director != nullptr; }

// g_director stays set until the delete is over, so a destructor that asks for the director on the
// way gets this one and not a new one. A scene still waiting is released without being entered,
// and a waiting build is dropped uncalled.
void Director::destroyInstance()
{
    if (!g_director) return;
    Director* d = g_director;
    endScene(d->_runningScene);
    d->_runningScene = nullptr;
    if (d->_nextScene) {
        d->_nextScene->release();
        d->_nextScene = nullptr;
    }
    d->_nextBuild = nullptr;
    AutoreleasePool::getInstance().drain();
    delete d;
    g_director = nullptr;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<Renderer>()),
      _textureCache(std::make_unique<TextureCache>()),
      _sceneTree(std::make_unique<SceneTree>([this]() -> Node* { return _runningScene; }))
{
    // The context holds plain pointers into the unique_ptr members and its callbacks capture this,
    // so the destructor takes the context out before the members go. The callbacks ask at each
    // call, so a view set later is seen.
    _context.scheduler = _scheduler.get();
    _context.actions = _actionManager.get();
    _context.dispatcher = _eventDispatcher.get();
    _context.textures = _textureCache.get();
    _context.visibleSize = [this] { return getVisibleSize(); };
    _context.contentScale = [this] { return _view ? _view->getContentScale() : 1.0f; };
    _context.openURL = [](const std::string& url) { return Device::openURL(url); };
    _context.headless = [] { return Device::isHeadless(); };
    SceneContext::install(&_context);
    _eventDispatcher->setListenerTree(_sceneTree.get());
}

Director::~Director()
{
    // The subsystems are emptied while they all still exist, since the members are destroyed only
    // after this body. The pool is drained here for the same reason: objects let go by these calls
    // may still reach for one of them.
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _textureCache->removeAllTextures();
    AutoreleasePool::getInstance().drain();
    _eventDispatcher->setListenerTree(nullptr);
    if (_view) _view->attach(nullptr, nullptr);
    SceneContext::install(nullptr);
}

void Director::setOpenGLView(GLView* view)
{
    if (_view && _view != view) _view->attach(nullptr, nullptr);
    _view = view;
    if (_view) _view->attach(_eventDispatcher.get(), _renderer.get());
}

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size(640, 1136); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene)
{
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    // Retained before the waiting scene is released, so asking twice for the same scene cannot
    // free it in between. The last request wins, and it also drops a waiting build.
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _nextBuild = nullptr;
}

void Director::replaceScene(SceneBuilder build)
{
    if (!build) return;
    if (_nextScene) _nextScene->release();
    _nextScene = nullptr;
    _nextBuild = std::move(build);
}

// Gives up the director's reference: the release at the end may delete the scene, so callers must
// not use the pointer afterwards.
void Director::endScene(Scene* scene)
{
    if (!scene) return;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::setNextScene()
{
    if (!sceneWaiting()) return;
    Scene* old = _runningScene;
    if (_nextBuild) {
        // Moved out and cleared before it is called, so a replaceScene made inside the build is
        // kept for the next frame.
        SceneBuilder build = std::move(_nextBuild);
        _nextBuild = nullptr;
        _runningScene = nullptr;
        endScene(old);
        // The driver still holds what the old scene drew last until another draw: let it go before the next
        // scene loads its own.
        if (_view && _view->hasGL()) _renderer->releaseDrawnTextures();
        _runningScene = build();
        if (!_runningScene) {
            logAt(LogLevel::Error, "director: the next scene could not be built; no scene runs");
            return;
        }
        // A built scene comes without a reference of the director's, so one is taken here. A scene
        // given to replaceScene was already retained there, and the other branch just passes that
        // reference on.
        _runningScene->retain();
    } else {
        // The new scene is already the running one while the old one exits, so getRunningScene
        // called from onExit returns the new scene.
        _runningScene = _nextScene;
        _nextScene = nullptr;
        endScene(old);
    }
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::pause()
{
    _paused = true;
}

void Director::resume()
{
    _paused = false;
}

void Director::purgeCachedData() { _textureCache->purge(); }

void Director::setCheckStillFrames(bool on)
{
    _checkStill = on;
    _renderer->setFingerprinting(on);
    // The next frame is visited, so the check starts from a frame it has seen.
    if (on) redraw::mark();
}

void Director::runAfterDraw(std::function<void()> callback) { _afterDraw.push_back(std::move(callback)); }
void Director::runAfterSceneDraw(std::function<void()> callback) { _afterSceneDraw.push_back(std::move(callback)); }

void Director::mainLoop()
{
    if (_ending) return;
    using clock = std::chrono::steady_clock;
    FrameTimes times;
    times.ms[FrameTimes::Input] = _inputMs;
    _inputMs = 0;

    // A scene replaced during the last frame takes over before this one starts.
    auto ts = clock::now();
    times.sceneSwitched = sceneWaiting();
    setNextScene();
    times.ms[FrameTimes::Switch] = msSince(ts);
    // The step is the set interval, not measured time: at 1/60 a frame that took 40 ms still moves
    // the scene by about 16.7 ms, so a slow machine slows the game down instead of making it jump.
    float dt = getDeltaTime();

    if (!_paused) {
        auto t0 = clock::now();
        _scheduler->update(dt);
        times.ms[FrameTimes::Scheduler] = msSince(t0);

        auto t1 = clock::now();
        _actionManager->update(dt);
        times.ms[FrameTimes::Actions] = msSince(t1);

        auto t2 = clock::now();
        if (_runningScene) _runningScene->stepPhysics(dt);
        times.ms[FrameTimes::Physics] = msSince(t2);
        Clock::advance(_animationInterval);
    }
    // Pages asked for ahead of time come in a slice a frame (counted with the ticks), paused or not; never in the
    // frame a scene takes over, which has enough to do.
    if (_textureCache->preloadsPending() && !times.sceneSwitched) {
        auto tp = clock::now();
        _textureCache->preloadStep(kPreloadMsPerFrame);
        times.ms[FrameTimes::Scheduler] += msSince(tp);
    }

    Size visible = getVisibleSize();
    int pw = _view ? _view->getFrameBufferWidth() : static_cast<int>(visible.width);
    int ph = _view ? _view->getFrameBufferHeight() : static_cast<int>(visible.height);
    const bool canDraw = _view && _view->hasGL();
    PixelBox stage;
    if (_view) {
        const StageFit fit = _view->getStage();
        stage = {fit.x, fit.y, fit.width, fit.height};
    }
    // What the ticks, actions and physics changed shows in this frame; what changes while it is drawn, in the next.
    const int shape[6] = {pw, ph, stage.x, stage.y, stage.width, stage.height};
    // redraw::take() stands first so that short-circuiting cannot skip it when a switch or a
    // resize already forces a draw. _drawnShape starts as zeros, so the first frame with a real
    // size counts as changed.
    const bool changed = redraw::take() || times.sceneSwitched || !std::equal(shape, shape + 6, _drawnShape);
    const bool capture = !_afterDraw.empty() || !_afterSceneDraw.empty();
    const bool rasterise = _renderEveryFrame || _renderRequested || capture || (_renderChangedFrames && changed);
    _renderRequested = false;
    times.changed = changed || rasterise;
    if (!times.changed) {
        // A still frame: the screen keeps the last one drawn, and the scene is not walked at all.
        auto tc = clock::now();
        _renderer->beginFrame(visible.width, visible.height, pw, ph, false, stage);
        if (_checkStill && _runningScene) {
            _runningScene->visit(_renderer.get(), AffineTransform::identity(), 0);
            if (_overlay) _overlay(_renderer.get());
            ++_stillChecked;
            if (_renderer->fingerprint() != _visitedFingerprint) {
                // Only the first difference is logged; the rest are counted. The fingerprint is
                // then brought up to date, so one missed change is not counted again on each still
                // frame after it.
                if (_stillChanged++ == 0)
                    logAt(LogLevel::Error, "director: frame %llu was left undrawn but differs from the last one drawn",
                          static_cast<unsigned long long>(_totalFrames + 1));
                _visitedFingerprint = _renderer->fingerprint();
            }
        }
        _renderer->endFrame();
        times.ms[FrameTimes::Visit] = msSince(tc);
        AutoreleasePool::getInstance().drain();
        ++_totalFrames;
        times.sceneRequested = sceneWaiting();
        _lastFrame = times;
        return;
    }
    std::copy(shape, shape + 6, _drawnShape);
    auto runAll = [](std::vector<std::function<void()>>& callbacks) {
        std::vector<std::function<void()>> now;
        // Swapped out first, so a callback that asks for another capture adds to the emptied list
        // and does not disturb the loop below.
        now.swap(callbacks);
        for (auto& f : now) f();
    };

    auto t3 = clock::now();
    double drawMs = 0;
    if (!_afterSceneDraw.empty() && canDraw) {
        // A capture of the scene alone: drawn once for it, then again in full for the screen.
        _renderer->beginFrame(visible.width, visible.height, pw, ph, true, stage);
        _context.drawingCapture = true;
        if (_runningScene) _runningScene->visit(_renderer.get(), AffineTransform::identity(), 0);
        _context.drawingCapture = false;
        auto t = clock::now();
        _renderer->endFrame();
        if (_renderer->isRasterising()) runAll(_afterSceneDraw);
        drawMs += msSince(t);
    }
    _renderer->beginFrame(visible.width, visible.height, pw, ph, rasterise && canDraw, stage);
    if (_runningScene) {
        _runningScene->visit(_renderer.get(), AffineTransform::identity(), 0);
        if (_overlay) _overlay(_renderer.get());
    }
    // drawMs is the capture's own drawing, moved from Visit to GL. With 9 ms since t3, 4 of them
    // drawMs, Visit gets 5; if the final draw then takes 3 ms with 1 ms of batching, GL gets 3 + 4
    // - 1 = 6.
    times.ms[FrameTimes::Visit] = msSince(t3) - drawMs;

    auto t4 = clock::now();
    _renderer->endFrame();
    times.ms[FrameTimes::Batch] = _renderer->getStats().batchMs;
    // Callbacks queued during the visit of a frame that is not rasterised stay queued if GL is
    // there; they make capture true in the next frame, which is then drawn.
    if (_renderer->isRasterising()) {
        runAll(_afterDraw);
        runAll(_afterSceneDraw);
        if (_view) _view->swapBuffers();
    } else if ((!_afterDraw.empty() || !_afterSceneDraw.empty()) && !canDraw) {
        // Nothing can be drawn without GL: captures are told at once that they failed.
        runAll(_afterDraw);
        runAll(_afterSceneDraw);
    }
    times.ms[FrameTimes::GL] = std::max(0.0, msSince(t4) + drawMs - times.ms[FrameTimes::Batch]);
    times.drawn = _renderer->isRasterising();
    _visitedFingerprint = _renderer->fingerprint();

    AutoreleasePool::getInstance().drain();
    ++_totalFrames;
    times.sceneRequested = sceneWaiting();
    _lastFrame = times;
}

} // namespace engine
