#include "engine/platform/GLView.h"

#include <dlfcn.h>
#include <link.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Redraw.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {
GLContextAttrs g_attrs;
std::string g_lastError;

// A window needs an X or Wayland display. Asking SDL without one makes it print the display libraries'
// complaints and then settle for its invisible offscreen driver, so look first. SDL_VIDEODRIVER set by the
// player is their choice and always tried.
bool displayReachable(std::string& why)
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    bool wayland = set("WAYLAND_DISPLAY") ||
                   (runtime && *runtime && access((std::string(runtime) + "/wayland-0").c_str(), F_OK) == 0);
    bool x11 = set("DISPLAY");
    if (!wayland && !x11) {
        why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Only the kinds of display that are there, so a dead one fails with SDL's reason and nothing else.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
    return true;
}

// Kept for the caller, which tells the player in one line; the log file gets the details too.
bool failed(const std::string& what)
{
    g_lastError = what + ": " + SDL_GetError();
    logAt(LogLevel::Info, "platform: %s", g_lastError.c_str());
    return false;
}

EventKeyboard::KeyCode mapKey(SDL_Keycode key)
{
    using K = EventKeyboard::KeyCode;
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return K::KEY_BACK;
    case SDLK_LEFT: return K::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return K::KEY_RIGHT_ARROW;
    case SDLK_UP: return K::KEY_UP_ARROW;
    case SDLK_DOWN: return K::KEY_DOWN_ARROW;
    case SDLK_SPACE: return K::KEY_SPACE;
    case SDLK_RETURN: return K::KEY_ENTER;
    case SDLK_TAB: return K::KEY_TAB;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<K>(static_cast<int>(K::KEY_F1) + (key - SDLK_F1));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<K>(static_cast<int>(K::KEY_A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<K>(static_cast<int>(K::KEY_0) + (key - SDLK_0));
    return K::KEY_NONE;
}
} // namespace

StageFit fitStage(const Size& design, int pixelWidth, int pixelHeight)
{
    StageFit fit;
    if (pixelWidth <= 0 || pixelHeight <= 0 || design.width <= 0 || design.height <= 0) return fit;
    const double scale = std::min(pixelWidth / design.width, pixelHeight / design.height);
    fit.width = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, pixelWidth);
    fit.height = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, pixelHeight);
    fit.x = (pixelWidth - fit.width) / 2;
    fit.y = (pixelHeight - fit.height) / 2;
    return fit;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
const std::string& GLView::lastError() { return g_lastError; }
GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

GLView* GLView::createWithRect(const std::string& title, int width, int height)
{
    auto* view = new GLView();
    if (!view->initSDL(title, width, height, false)) {
        delete view;
        return nullptr;
    }
    view->_mode = Mode::Window;
    return view;
}

GLView* GLView::createHeadless(const std::string& title, int width, int height)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto* view = new GLView();
    if (!view->initSDL(title, width, height, true)) {
        delete view;
        return nullptr;
    }
    view->_mode = Mode::Headless;
    return view;
}

GLView* GLView::createNull(int width, int height)
{
    auto* view = new GLView();
    view->_mode = Mode::Null;
    view->_pixelWidth = view->_windowWidth = width;
    view->_pixelHeight = view->_windowHeight = height;
    view->updateSizes();
    return view;
}

namespace {
// The libraries SDL and the GL driver load stay loaded until the process ends: closing the last window would
// otherwise unload the driver (and SDL its D-Bus library) and strand what they keep for the process, and the
// next window would load it all again.
void pinLoadedLibraries()
{
#ifndef __EMSCRIPTEN__  // the browser build loads no libraries at run time
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}
} // namespace

bool GLView::initSDL(const std::string& title, int width, int height, bool headless)
{
    g_lastError.clear();
    if (!headless && !displayReachable(g_lastError)) {
        logAt(LogLevel::Info, "platform: no display: %s", g_lastError.c_str());
        return false;
    }
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    pinLoadedLibraries();  // what SDL loaded on the side (its D-Bus library), even when the video driver failed
    if (!started) return failed("cannot start SDL video");
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!headless && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        // SDL fell back to a driver that shows nothing: that is no window for a player.
        g_lastError = std::string("SDL found no display, only its ") + driver + " driver";
        logAt(LogLevel::Info, "platform: %s", g_lastError.c_str());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, g_attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, g_attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, g_attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, g_attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, g_attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, g_attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

    if (width <= 0 || height <= 0) {
        // Portrait, as tall as the usable screen allows, at the design aspect.
        SDL_Rect usable{0, 0, 640, 1136};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::min(1136, usable.h - 40);
        width = height * 640 / 1136;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) return failed("cannot create the window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        failed("cannot create a GL context");
        SDL_DestroyWindow(window);
        return false;
    }
    _window = window;
    _context = context;
    pinLoadedLibraries();
    SDL_GL_SetSwapInterval(headless ? 0 : 1);
    gl::setAvailable(true);
    logAt(LogLevel::Info, "platform: %s, GL %s on %s", headless ? "headless" : "window",
          reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad && SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL)) {
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
            _controller = pad;
            logAt(LogLevel::Info, "platform: accelerometer from %s", SDL_GameControllerName(pad));
            break;
        }
        if (pad) SDL_GameControllerClose(pad);
    }
    updateSizes();
    return true;
}

GLView::~GLView()
{
    closeControllers();
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    if (_context) {
        gl::setAvailable(false);
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
        // Balances initSDL: the last view to go shuts the video driver down, and with it the GL driver's display.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    _designSize = Size(width, height);
    _policy = policy;
    updateSizes();
}

void GLView::updateSizes()
{
    if (_window) {
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_pixelWidth, &_pixelHeight);
        SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &_windowWidth, &_windowHeight);
    }
    if (_pixelHeight <= 0 || _pixelWidth <= 0) return;
    // The game lays every screen out on the design's width and keeps what waits off stage just past it (cards,
    // opened doors), so a window of another shape shows the whole design with bars rather than a wider or
    // cropped view. Every policy is shown this way.
    _stage = fitStage(_designSize, _pixelWidth, _pixelHeight);
    _scale = static_cast<float>(_stage.height) / _designSize.height;
    _visibleSize = _designSize;
}

Vec2 GLView::windowToDesign(int x, int y) const
{
    float sx = _windowWidth > 0 ? static_cast<float>(_pixelWidth) / _windowWidth : 1.0f;
    float sy = _windowHeight > 0 ? static_cast<float>(_pixelHeight) / _windowHeight : 1.0f;
    return pixelToDesign(x * sx, y * sy);
}

Vec2 GLView::fingerToDesign(float x, float y) const { return pixelToDesign(x * _pixelWidth, y * _pixelHeight); }

Vec2 GLView::pixelToDesign(float x, float y) const
{
    float px = x - _stage.x, py = (_pixelHeight - y) - _stage.y;
    float ux = _stage.width > 0 ? _designSize.width / _stage.width : 1.0f;
    float uy = _stage.height > 0 ? _designSize.height / _stage.height : 1.0f;
    return Vec2(px * ux, py * uy);
}

void GLView::setBackgroundHandlers(std::function<void()> onBackground, std::function<void()> onForeground)
{
    _onBackground = std::move(onBackground);
    _onForeground = std::move(onForeground);
}

void GLView::setBackground(bool background)
{
    if (background == _inBackground) return;
    _inBackground = background;
    if (background && _onBackground) _onBackground();
    if (!background && _onForeground) _onForeground();
}

void GLView::handleWindowEvent(int event)
{
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: setBackground(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: setBackground(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: updateSizes(); break;
    default: break;
    }
    // Whatever the window went through (shown again, uncovered, resized), what it shows may be gone.
    redraw::mark();
}

bool GLView::pollEvents()
{
    if (_mode == Mode::Null) {
        // No window, so nothing but the controllers, if anyone listens to them.
        SDL_Event e;
        while (_controllerListener && SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_PollEvent(&e)) controllerEvent(&e);
        return !_closeRequested;
    }
    // Input read before a dispatcher is attached (no main loop yet) goes nowhere.
    EventDispatcher idle;
    EventDispatcher* dispatcher = _dispatcher ? _dispatcher : &idle;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_controllerListener && controllerEvent(&e)) continue;
        // Input answers on the next frame drawn; the handlers' own changes mark it too, this makes it certain.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYDOWN ||
            e.type == SDL_KEYUP || (e.type == SDL_MOUSEMOTION && _mouseDown))
            redraw::mark();
        switch (e.type) {
        case SDL_QUIT: _closeRequested = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
        case SDL_WINDOWEVENT:
            // A surface replaced by a resize still reports its closing; only the current window speaks.
            if (_window && e.window.windowID == SDL_GetWindowID(static_cast<SDL_Window*>(_window)))
                handleWindowEvent(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                _mouseDown = true;
                dispatcher->handleTouch(EventTouch::EventCode::BEGAN, 0, windowToDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                dispatcher->handleTouch(EventTouch::EventCode::MOVED, 0, windowToDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                _mouseDown = false;
                dispatcher->handleTouch(EventTouch::EventCode::ENDED, 0, windowToDesign(e.button.x, e.button.y));
            }
            break;
        // A touch screen (a phone's browser, a desktop's touch panel): the first finger down is the touch, as the
        // left button is; further fingers are ignored until it lifts. SDL's mouse events made from touches are
        // skipped above, so a tap arrives once. Finger places are fractions of the window.
        case SDL_FINGERDOWN:
            if (!_fingerDown && !_mouseDown) {
                _fingerDown = true;
                _finger = e.tfinger.fingerId;
                dispatcher->handleTouch(EventTouch::EventCode::BEGAN, 0, fingerToDesign(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (_fingerDown && e.tfinger.fingerId == _finger)
                dispatcher->handleTouch(EventTouch::EventCode::MOVED, 0, fingerToDesign(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (_fingerDown && e.tfinger.fingerId == _finger) {
                _fingerDown = false;
                dispatcher->handleTouch(EventTouch::EventCode::ENDED, 0, fingerToDesign(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            EventKeyboard::KeyCode code = mapKey(e.key.keysym.sym);
            if (code != EventKeyboard::KeyCode::KEY_NONE) dispatcher->handleKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
                // SDL reports m/s^2; the game expects g.
                Acceleration acc;
                acc.x = e.csensor.data[0] / SDL_STANDARD_GRAVITY;
                acc.y = e.csensor.data[1] / SDL_STANDARD_GRAVITY;
                acc.z = e.csensor.data[2] / SDL_STANDARD_GRAVITY;
                acc.timestamp = e.csensor.timestamp / 1000.0;
                dispatcher->handleAcceleration(acc);
            }
            break;
        default: break;
        }
    }
    // A touch that leaves the window with the button held is cancelled, like a phone's system gesture.
    if (_mouseDown && !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_LEFT)) && _mode == Mode::Window) {
        _mouseDown = false;
        dispatcher->handleTouch(EventTouch::EventCode::CANCELLED, 0, Vec2());
    }
    return !_closeRequested;
}

void GLView::swapBuffers()
{
    if (!_window) return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
    // The offscreen driver's swap presents nothing, so the driver never retires the frame's work and its memory
    // grows frame after frame; flushing ends the frame the way a real swap does.
    if (_mode == Mode::Headless) glFlush();
}

void GLView::recreateContext()
{
    if (!_window) {
        announceNewContext();
        return;
    }
    SDL_GL_DeleteContext(_context);
    _context = SDL_GL_CreateContext(static_cast<SDL_Window*>(_window));
    gl::setAvailable(_context != nullptr);
    if (!_context) {
        logAt(LogLevel::Error, "platform: cannot recreate the GL context: %s", SDL_GetError());
        return;
    }
    if (_renderer) _renderer->recreateGLObjects();
    Texture2D::reloadAll();
    announceNewContext();
}

void GLView::announceNewContext()
{
    GLProgram::rebuildAll(_renderer ? _renderer->defaultProgram() : nullptr);
    if (_dispatcher) _dispatcher->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
}

void GLView::setResizable(bool resizable)
{
    if (_window && _mode == Mode::Window)
        SDL_SetWindowResizable(static_cast<SDL_Window*>(_window), resizable ? SDL_TRUE : SDL_FALSE);
}

GLView::Placement GLView::getPlacement() const
{
    Placement p;
    if (!_window) return p;
    SDL_GetWindowPosition(static_cast<SDL_Window*>(_window), &p.x, &p.y);
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &p.width, &p.height);
    return p;
}

void GLView::setPlacement(const Placement& p)
{
    if (!_window || _mode != Mode::Window) return;
    auto* window = static_cast<SDL_Window*>(_window);
    if (p.width > 0 && p.height > 0) SDL_SetWindowSize(window, p.width, p.height);
    SDL_SetWindowPosition(window, p.x, p.y);
    updateSizes();
}

void GLView::setFullscreen(bool fullscreen)
{
    if (!_window || _mode != Mode::Window) return;
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logAt(LogLevel::Warning, "platform: cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
    updateSizes();
}

void GLView::resizeFrame(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    if (_mode == Mode::Null) {
        _pixelWidth = _windowWidth = width;
        _pixelHeight = _windowHeight = height;
    } else if (_mode == Mode::Window) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(_window), width, height);
    } else if (_window) {
        // The offscreen driver's surface keeps the size it was made with; a window of the new size takes the
        // same context (their configs match), so nothing drawn so far has to be loaded again.
        auto* old = static_cast<SDL_Window*>(_window);
        SDL_Window* window = SDL_CreateWindow(SDL_GetWindowTitle(old), 0, 0, width, height,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window || SDL_GL_MakeCurrent(window, _context) != 0) {
            logAt(LogLevel::Warning, "platform: cannot resize the headless surface to %dx%d: %s", width, height,
                  SDL_GetError());
            if (window) SDL_DestroyWindow(window);
            SDL_GL_MakeCurrent(old, _context);
            return;
        }
        SDL_DestroyWindow(old);
        _window = window;
    }
    updateSizes();
}

bool GLView::isFullscreen() const
{
    return _window && (SDL_GetWindowFlags(static_cast<SDL_Window*>(_window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::vector<GLView::Placement> GLView::usableDisplays()
{
    std::vector<Placement> out;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return out;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void GLView::setTitle(const std::string& title)
{
    if (_window) SDL_SetWindowTitle(static_cast<SDL_Window*>(_window), title.c_str());
}

namespace {
ControllerButton buttonOf(Uint8 button)
{
    using B = ControllerButton;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return B::A;
    case SDL_CONTROLLER_BUTTON_B: return B::B;
    case SDL_CONTROLLER_BUTTON_X: return B::X;
    case SDL_CONTROLLER_BUTTON_Y: return B::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return B::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return B::Guide;
    case SDL_CONTROLLER_BUTTON_START: return B::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return B::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return B::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return B::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return B::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return B::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return B::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return B::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return B::DpadRight;
    default: return B::Other;
    }
}

ControllerAxis axisOf(Uint8 axis)
{
    using A = ControllerAxis;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return A::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return A::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return A::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return A::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return A::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return A::RightTrigger;
    default: return A::Other;
    }
}
} // namespace

void GLView::setControllerListener(std::function<void(const ControllerEvent&)> listener)
{
    _controllerListener = std::move(listener);
    if (!_controllerListener) {
        closeControllers();
        return;
    }
    // The headless surface and an unfocused window never have the keyboard focus; the pad must still be heard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
}

void GLView::openController(int index)
{
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) {
        logAt(LogLevel::Warning, "gamepad: cannot open %s: %s", SDL_GameControllerNameForIndex(index), SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (_pads.count(id)) {
        SDL_GameControllerClose(pad);  // already open: the added event of a pad opened at the start
        return;
    }
    _pads[id] = pad;
    logAt(LogLevel::Info, "gamepad: %s connected", SDL_GameControllerName(pad));
    ControllerEvent connected;
    connected.kind = ControllerEvent::Kind::Connected;
    connected.device = id;
    _controllerListener(connected);
}

void GLView::closeControllers()
{
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    _pads.clear();
}

bool GLView::controllerEvent(const void* sdlEvent)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    ControllerEvent out;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = _pads.find(e.cdevice.which);
        if (it == _pads.end()) return true;
        auto* pad = static_cast<SDL_GameController*>(it->second);
        logAt(LogLevel::Info, "gamepad: %s disconnected", SDL_GameControllerName(pad));
        SDL_GameControllerClose(pad);
        _pads.erase(it);
        out.kind = ControllerEvent::Kind::Disconnected;
        out.device = e.cdevice.which;
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.kind = ControllerEvent::Kind::Button;
        out.device = e.cbutton.which;
        out.button = buttonOf(e.cbutton.button);
        out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    case SDL_CONTROLLERAXISMOTION:
        out.kind = ControllerEvent::Kind::Axis;
        out.device = e.caxis.which;
        out.axis = axisOf(e.caxis.axis);
        out.value = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
        break;
    default: return false;
    }
    _controllerListener(out);
    return true;
}

} // namespace engine
