// window.json: {"x":X,"y":Y,"width":W,"height":H,"fullscreen":false}. Anything else is ignored and the window
// opens as on a first start.
#include "desktop/WindowSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "DataManager.h"
#include "SoundManager.h"

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/FileUtils.h"

namespace desktop {

using engine::GLView;
using engine::LogLevel;
using engine::logAt;

namespace {
// Restores, tracks and saves the placement of the game window, and binds two keys, one for
// fullscreen and one for sound. The WindowHabits constructor loads the saved state and fits it to
// the present displays; after that frame() keeps _state.placement current while the window is not
// fullscreen, and both F11 and the destructor write the state out. Leaving fullscreen starts a
// countdown during which frame() pushes the old placement instead of recording a new one. The mute
// code shares nothing with this: it keeps the earlier switches in g_muted between two presses of
// M.
constexpr int kSettleFrames = 30;  // half a second at 60 frames
}

std::string windowStatePath(const std::string& dataDir) { return dataDir + "/window.json"; }

std::optional<WindowState> loadWindowState(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object() test below like any other wrong content.
    nlohmann::json j = nlohmann::json::parse(files->getStringFromFile(path), nullptr, false);
    auto number = [&](const char* name, int& out) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_number_integer()) return false;
        // The range is tested in 64 bits before narrowing: 4294967297 is refused, where a plain
        // cast to int would give 1. The bound also keeps the sums in fitToDisplays() far from
        // overflow.
        int64_t v = it->get<int64_t>();
        if (v < -100000 || v > 100000) return false;
        out = static_cast<int>(v);
        return true;
    };
    WindowState s;
    if (!j.is_object() || !number("x", s.placement.x) || !number("y", s.placement.y) ||
        !number("width", s.placement.width) || !number("height", s.placement.height) || s.placement.width < 64 ||
        s.placement.height < 64) {
        logAt(LogLevel::Info, "window: %s is not a window state; opening at the default size", path.c_str());
        return std::nullopt;
    }
    auto full = j.find("fullscreen");
    // A missing or non-boolean flag means windowed and does not reject the placement.
    s.fullscreen = full != j.end() && full->is_boolean() && full->get<bool>();
    return s;
}

bool saveWindowState(const std::string& path, const WindowState& state)
{
    nlohmann::json j = {{"x", state.placement.x},
                        {"y", state.placement.y},
                        {"width", state.placement.width},
                        {"height", state.placement.height},
                        {"fullscreen", state.fullscreen}};
    if (engine::FileUtils::getInstance()->writeStringToFile(j.dump() + "\n", path)) return true;
    logAt(LogLevel::Warning, "window: cannot save %s", path.c_str());
    return false;
}

GLView::Placement fitToDisplays(GLView::Placement saved, const std::vector<GLView::Placement>& displays)
{
    // Without a display there is nothing to fit to, and front() below needs at least one.
    if (displays.empty()) return saved;
    // The display holding the window's centre, else the first.
    const int cx = saved.x + saved.width / 2, cy = saved.y + saved.height / 2;
    const GLView::Placement* on = &displays.front();
    bool inside = false;
    for (const GLView::Placement& d : displays) {
        // The far edges are exclusive, so with two 1920-wide displays side by side a centre at x =
        // 1920 belongs to the second one only.
        if (cx >= d.x && cx < d.x + d.width && cy >= d.y && cy < d.y + d.height) {
            on = &d;
            inside = true;
            break;
        }
    }
    GLView::Placement p = saved;
    p.width = std::min(p.width, on->width);
    p.height = std::min(p.height, on->height);
    // On a single 1920x1080 display at 0,0, a saved 800x600 window at 2500,100 has its centre at
    // 2900,400, outside, and so moves to 560,240.
    if (!inside) {
        p.x = on->x + (on->width - p.width) / 2;
        p.y = on->y + (on->height - p.height) / 2;
    }
    // Pulls a window that hangs over an edge fully inside: at x = 1500 and 800 wide on a 1920
    // display it moves to 1120. The size must be reduced first, or the upper bound could fall
    // below the lower one, which std::clamp does not allow.
    p.x = std::clamp(p.x, on->x, on->x + on->width - p.width);
    p.y = std::clamp(p.y, on->y, on->y + on->height - p.height);
    return p;
}

WindowHabits::WindowHabits(GLView* view, std::string dataDir, bool restore, bool locked)
    : _view(view), _path(windowStatePath(dataDir)), _locked(locked)
{
    _state.placement = view->getPlacement();
    if (restore) {
        if (auto saved = loadWindowState(_path)) {
            _state.placement = fitToDisplays(saved->placement, GLView::usableDisplays());
            // The windowed placement is set and noted before fullscreen, because frame() records
            // nothing while fullscreen and toggleFullscreen() later returns to this value.
            _view->setPlacement(_state.placement);
            if (saved->fullscreen && !_locked) {
                _view->setFullscreen(true);
                _state.fullscreen = true;
            }
        }
    }
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_F11) toggleFullscreen();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -999);
    _listener = keys;
}

WindowHabits::~WindowHabits()
{
    // Takes the last windowed placement before saving; in fullscreen, or during the countdown, the
    // call leaves the earlier one in place.
    frame();
    saveWindowState(_path, _state);
    // The key handler captured this, so it has to be removed before the object is gone.
    if (engine::Director* director = engine::Director::getInstance())
        director->getEventDispatcher()->removeEventListener(static_cast<engine::EventListener*>(_listener));
}

void WindowHabits::frame()
{
    if (_view->isFullscreen()) return;
    const GLView::Placement now = _view->getPlacement();
    if (_settleFrames > 0) {
        --_settleFrames;
        // Only a size mismatch triggers the correction. The countdown runs on even when the size
        // already matches, so recording resumes with the first windowed call after it reaches 0.
        if (now.width != _state.placement.width || now.height != _state.placement.height)
            _view->setPlacement(_state.placement);
        return;
    }
    _state.placement = now;
}

void WindowHabits::toggleFullscreen()
{
    if (_locked) {
        logAt(LogLevel::Info, "window: the window keeps its size while a session is recorded");
        return;
    }
    // Last chance to note the placement before fullscreen hides it. During a countdown the window
    // may still have the wrong size, so a quick second F11 keeps the placement already held.
    if (_settleFrames == 0) frame();
    _state.fullscreen = !_view->isFullscreen();
    _view->setFullscreen(_state.fullscreen);
    if (!_state.fullscreen) {
        _view->setPlacement(_state.placement);
        _settleFrames = kSettleFrames;
    }
    saveWindowState(_path, _state);
}

namespace {
// What M took away, so the next M gives it back.
struct Muted {
    int bgmOff = 0, soundOff = 0;
    std::string track;
    engine::Scene* scene = nullptr;  // the track is only worth resuming in the scene that played it
};
// Empty unless M did the muting; unmuting empties it again.
std::optional<Muted> g_muted;
} // namespace

void toggleMute()
{
    DataManager* dm = DataManager::getInstance();
    SoundManager* sound = SoundManager::getInstance();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // M mutes unless both switches are already off. With music off and effects on, the first press
    // turns both off and the second restores music off, effects on.
    if (!(dm->bgmOff && dm->soundOff)) {
        Muted m{dm->bgmOff, dm->soundOff, engine::AudioEngine::getInstance()->getBackgroundMusicPath(), scene};
        logAt(LogLevel::Info, "sound: muted (M)");
        dm->bgmOff = 1;
        dm->soundOff = 1;
        sound->PlayBGM(m.track.c_str());  // with the music switched off this only stops it
        g_muted = m;
    } else {
        // If both were switched off without M there is nothing to give back, and the default zeros
        // turn both on.
        Muted m = g_muted.value_or(Muted{});
        if (m.bgmOff && m.soundOff) m = Muted{};  // muted before M was ever pressed: both come back
        dm->bgmOff = m.bgmOff;
        dm->soundOff = m.soundOff;
        const std::string track = m.scene == scene && !m.track.empty() ? m.track : std::string("sound/bgm1.mp3");
        logAt(LogLevel::Info, "sound: on (M)");
        sound->PlayBGM(track.c_str());
        g_muted.reset();
    }
    dm->SaveBGM();
    dm->SaveSOUND();
}

void installMuteKey()
{
    auto* keys = engine::EventListenerKeyboard::create();
    // The handler captures nothing, so unlike the F11 listener it depends on no object's lifetime.
    keys->onKeyPressed = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_M) toggleMute();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -998);
    g_muted.reset();
}

} // namespace desktop
