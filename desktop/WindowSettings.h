// The desktop window's habits: F11 for fullscreen, the window's size, position and fullscreen state kept in the
// data folder between runs, and M to mute and unmute the game (the same music and effect switches the options
// popup has).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GLView.h"

namespace desktop {

struct WindowState {
    engine::GLView::Placement placement;  // the windowed placement, also while fullscreen
    bool fullscreen = false;
};

// "window.json" in the data folder.
std::string windowStatePath(const std::string& dataDir);
// The saved state, or nothing when there is none or it is not ours (then the window opens as on a first start).
std::optional<WindowState> loadWindowState(const std::string& path);
bool saveWindowState(const std::string& path, const WindowState& state);
// The saved placement made to fit the screens there are now: a window that would open off every display (one
// unplugged since) is centred on the first, and none is larger than the display it opens on.
engine::GLView::Placement fitToDisplays(engine::GLView::Placement saved,
                                        const std::vector<engine::GLView::Placement>& displays);

// Keeps the window's habits while the game runs: restores the saved state now, saves it when the game ends.
// F11 does nothing while `locked` (a recording keeps the window as it began).
class WindowHabits {
public:
    WindowHabits(engine::GLView* view, std::string dataDir, bool restore, bool locked);
    ~WindowHabits();
    WindowHabits(const WindowHabits&) = delete;
    WindowHabits& operator=(const WindowHabits&) = delete;

    void toggleFullscreen();
    // Called once a frame: notes the windowed placement, which fullscreen hides.
    void frame();

private:
    engine::GLView* _view;
    std::string _path;
    bool _locked;
    WindowState _state;
    // Frames after leaving fullscreen in which the window may still have the screen's size (there is no window
    // manager to give the old size back, or it is slow to): the windowed placement is put back, never noted.
    int _settleFrames = 0;
    void* _listener = nullptr;  // engine::EventListener*, owned by the dispatcher
};

// M, in any scene (and in scripts as "key m"): mutes music and effects, and the next press gives back what the
// switches were. Registers a keyboard listener; call once after the view exists.
void installMuteKey();
void toggleMute();

} // namespace desktop
