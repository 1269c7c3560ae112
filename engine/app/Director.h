// The director owns the frame: it runs the scene, steps the scene clock by the animation interval, drains the
// autorelease pool and keeps the per-phase CPU times of the last frames for benchmarks and the F3 overlay.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/SceneContext.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class SceneTree;
class Scheduler;
class TextureCache;

// CPU milliseconds of one frame, by phase. Switch is the hand-over to a new scene (the old one's exit, the new
// one's enter); Batch is merging the frame's quads into draw calls; GL is their submission and the swap.
struct FrameTimes {
    enum Phase { Input, Switch, Scheduler, Actions, Physics, Visit, Batch, GL, Count };
    std::array<double, Count> ms{};
    bool sceneSwitched = false;   // a new scene took over at the start of this frame
    bool sceneRequested = false;  // this frame asked for the next scene (and so built it)
    bool changed = false;         // something on screen changed: the scene was visited
    bool drawn = false;           // the frame was rasterised (and, in a window, swapped)
    double total() const;
    static const char* phaseName(int phase);
};

class Director {
public:
    static Director* getInstance();
    // Whether the director exists (node destructors must not create it during teardown).
    static bool hasInstance();
    // Tears down the running scene and every subsystem (tests call it between cases).
    static void destroyInstance();

    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // Design units: the visible height is the design height, the visible width follows the window's aspect.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    void runWithScene(Scene* scene);
    // Replaces the running scene at the start of the next frame (no stack, no transition).
    void replaceScene(Scene* scene);
    // The same, but the running scene ends and lets its pictures go before `build` makes the next one, so the
    // two never hold their pictures at the same time. A build that gives null leaves no scene running: a game
    // that can do better builds its fallback inside `build`.
    using SceneBuilder = std::function<Scene*()>;
    void replaceScene(SceneBuilder build);
    Scene* getRunningScene() const { return _runningScene; }

    // One frame: input already polled by the view; timers, actions, physics, visit, draw, pool drain.
    void mainLoop();
    // Seconds of scene time per frame: always the animation interval.
    float getDeltaTime() const { return static_cast<float>(_animationInterval); }
    uint64_t getTotalFrames() const { return _totalFrames; }

    // Pause stops timers and actions but keeps drawing; stopAnimation stops the frame loop entirely.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Ends the main loop after this frame.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }

    // Drops cached data: every texture of the texture cache but the pages kept for every scene.
    void purgeCachedData();

    // Whether this frame is rasterised (headless runs rasterise only frames that are captured). Every frame, even
    // a still one (benchmarks, tests that read every frame back):
    void setRenderEveryFrame(bool on) { _renderEveryFrame = on; }
    bool rendersEveryFrame() const { return _renderEveryFrame; }
    // Or only the frames where something on screen changed (a window: a still screen is left as it was, no draw
    // and no swap, while the frames go on at their pace). Captures are drawn whatever the setting.
    void setRenderChangedFrames(bool on) { _renderChangedFrames = on; }
    // Checks every frame left unvisited: the scene is walked anyway, without rasterising, and what it would draw
    // is compared with the last frame visited. A difference is a change that nothing marked (tests).
    void setCheckStillFrames(bool on);
    uint64_t stillFramesChecked() const { return _stillChecked; }
    uint64_t stillFramesThatChanged() const { return _stillChanged; }
    void requestRenderThisFrame() { _renderRequested = true; }
    // Called after a frame was drawn (screen capture hooks); runs once, then forgotten.
    void runAfterDraw(std::function<void()> callback);
    // The same for a capture of the game's scene alone: the frame is first drawn without the nodes hidden in
    // captures and without the debug overlays, the callback reads it, and then the frame is drawn in full.
    void runAfterSceneDraw(std::function<void()> callback);
    // True while that first drawing runs.
    bool isDrawingCapture() const { return _context.drawingCapture; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    Renderer* getRenderer() const { return _renderer.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }

    const FrameTimes& getLastFrameTimes() const { return _lastFrame; }
    // Time spent polling input this frame, reported by the view.
    void addInputTime(double ms) { _inputMs += ms; }

    // An extra drawing pass over the scene (F1 physics overlay, F3 frame times), drawn after the scene.
    void setOverlay(std::function<void(Renderer*)> overlay) { _overlay = std::move(overlay); }

private:
    Director();
    ~Director();
    void setNextScene();
    bool sceneWaiting() const { return _nextScene || _nextBuild; }
    static void endScene(Scene* scene);

    GLView* _view = nullptr;
    double _animationInterval = 1.0 / 60.0;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    SceneBuilder _nextBuild;  // a scene to build once the running one has ended
    bool _paused = false;
    bool _animating = true;
    bool _ending = false;
    bool _renderEveryFrame = true;
    bool _renderRequested = false;
    bool _renderChangedFrames = false;
    bool _checkStill = false;
    uint64_t _visitedFingerprint = 0;
    uint64_t _stillChecked = 0;
    uint64_t _stillChanged = 0;
    int _drawnShape[6] = {};  // the framebuffer and the stage in it the last visited frame was drawn for
    uint64_t _totalFrames = 0;
    double _inputMs = 0;
    FrameTimes _lastFrame;
    std::vector<std::function<void()>> _afterDraw;
    std::vector<std::function<void()>> _afterSceneDraw;
    std::function<void(Renderer*)> _overlay;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<TextureCache> _textureCache;
    std::unique_ptr<SceneTree> _sceneTree;
    // What the node tree is handed of the above, installed for the director's lifetime.
    SceneContext _context;
};

} // namespace engine
