// Runs the app on the desktop: prepares paths, store, clock and random source from the options, opens the view,
// then drives the frame loop with scripted input, screenshots and the frame limit.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "desktop/Options.h"
#include "desktop/Script.h"

namespace engine {
class Application;
}

namespace desktop {

using AppFactory = std::function<std::unique_ptr<engine::Application>()>;
// Called after each frame, while the scene and the GL context are still up (benchmarks look at the frame there).
using FrameHook = std::function<void(uint64_t frame)>;

// The whole program after parsing: returns the process exit code.
int run(const Options& options, const AppFactory& makeApp, const FrameHook& afterFrame = {});

// Pieces of run() that tests use on their own.
// Points FileUtils at the assets and the data folder; false with a message on stderr when the folder cannot be made.
bool preparePaths(const Options& options);
// Opens the store in the data folder for a game that saves: false with a message on stderr when the folder or
// the store cannot be written, since a game that cannot save must not start as if it could.
bool prepareStore(const Options& options);
// Applies --store-set values to the store in the data folder.
bool applyStoreSets(const Options& options);
// Prints every key of the store, sorted, as key<TAB>type<TAB>value lines.
int dumpStore(const Options& options);
// --check-store: prints every broken collection rule of the store in the data folder; 0 when there is none.
int checkStore(const Options& options);
// The folder of generated assets: $GRABBAROO_ASSETS, else assets/ beside the executable.
std::string assetsDir();

// A headless script without quit ends this many frames after its last event.
constexpr uint64_t kScriptTailFrames = 60;

// Delivers the script events of one frame to the engine.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : _events(std::move(events)) {}
    // Sends every event of this frame; true when a quit event was reached.
    bool deliver(uint64_t frame);
    bool finished() const { return _next >= _events.size(); }
    // The frame of the last event; 0 when there is none.
    uint64_t lastFrame() const;
    bool hasQuit() const
    {
        return std::any_of(_events.begin(), _events.end(),
                           [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Quit; });
    }
    // Where "screenshot NAME" lines write: the data folder's screenshots/ (made on the first shot).
    void setScreenshotFolder(std::string dir) { _shotsDir = std::move(dir); }
    // What "background" and "foreground" events do (the app's handlers); without it they are skipped.
    void setLifecycleHandler(std::function<void(bool background)> handler) { _lifecycle = std::move(handler); }

private:
    void captureScripted(const std::string& name) const;

    std::vector<ScriptEvent> _events;
    std::string _shotsDir;
    std::function<void(bool background)> _lifecycle;
    size_t _next = 0;
    bool _touching = false;
};

} // namespace desktop
