// The drawing surface: an SDL2 window with a GL context (or the offscreen driver's surface when headless, or no
// surface at all for tests that need no pixels). It fits the whole design resolution into the window, centred
// with bars where the shapes differ, and turns mouse, keyboard, controller and window events into the engine's
// events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/platform/Controller.h"

namespace engine {

class EventDispatcher;
class Renderer;

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy { EXACT_FIT = 0, NO_BORDER = 1, SHOW_ALL = 2, FIXED_HEIGHT = 3, FIXED_WIDTH = 4 };

// Where the stage lands in a framebuffer, in pixels from the bottom-left: as large as fits without cropping or
// stretching, centred. A window narrower than the design gets bars above and below, a wider one at the sides.
struct StageFit {
    int x = 0, y = 0, width = 0, height = 0;
};
StageFit fitStage(const Size& design, int pixelWidth, int pixelHeight);

class GLView {
public:
    enum class Mode { Window, Headless, Null };

    // A window sized to fit the screen in portrait (or width x height pixels when given).
    static GLView* createWithRect(const std::string& title, int width = 0, int height = 0);
    // SDL's offscreen driver: a real GL context with no display.
    static GLView* createHeadless(const std::string& title, int width = 640, int height = 1136);
    // No SDL video and no GL: the visible size is the design size; draws are only counted.
    static GLView* createNull(int width = 640, int height = 1136);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Why the last create... returned null (SDL's words), empty after a success.
    static const std::string& lastError();
    ~GLView();

    Mode getMode() const { return _mode; }
    bool hasGL() const { return _context != nullptr; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    // The visible area in design units: the whole design, whatever the window's shape.
    Size getVisibleSize() const { return _visibleSize; }
    // The stage's rectangle in the framebuffer; what lies outside it are bars.
    StageFit getStage() const { return _stage; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // Framebuffer pixels per design unit (HiDPI included).
    float getContentScale() const { return _scale; }
    int getFrameBufferWidth() const { return _pixelWidth; }
    int getFrameBufferHeight() const { return _pixelHeight; }

    // The dispatcher input goes to, and the renderer remade with a new context; the main loop attaches both.
    void attach(EventDispatcher* dispatcher, Renderer* renderer)
    {
        _dispatcher = dispatcher;
        _renderer = renderer;
    }
    // Reads every pending SDL event and dispatches it; false once the window was closed.
    bool pollEvents();
    // Game controllers, for a listener that turns them into the game's input: every controller is opened (those
    // plugged in already report Connected at once) and its events reach the listener from pollEvents, in order
    // with the rest of the input, even without a window. Null closes them all again.
    void setControllerListener(std::function<void(const ControllerEvent&)> listener);
    size_t controllersConnected() const { return _pads.size(); }
    void swapBuffers();
    // Drops and recreates the GL context (what a lost context does on a phone), then sends the custom event.
    void recreateContext();
    void setTitle(const std::string& title);
    void setResizable(bool resizable);

    // Window placement in screen points (the window's own size, not the framebuffer's); no-ops without a window.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Placement getPlacement() const;
    void setPlacement(const Placement& p);
    void setFullscreen(bool fullscreen);  // the desktop's resolution, not a mode change
    // A new size of width x height pixels, as a player's resize gives: a window is resized, a headless surface
    // is made anew at that size (the GL context and every texture kept), a null view takes the numbers.
    void resizeFrame(int width, int height);
    bool isFullscreen() const;
    // The usable area of each display (without panels and docks); empty without SDL video.
    static std::vector<Placement> usableDisplays();

    // Window state changes reach the application through these (minimise/restore, focus).
    void setBackgroundHandlers(std::function<void()> onBackground, std::function<void()> onForeground);
    void setCloseRequested(bool closed) { _closeRequested = closed; }
    bool isCloseRequested() const { return _closeRequested; }
    // Mouse position in window points to design units.
    Vec2 windowToDesign(int x, int y) const;
    // A finger's place (fractions of the window, y down) to design units.
    Vec2 fingerToDesign(float x, float y) const;

private:
    GLView() = default;
    bool initSDL(const std::string& title, int width, int height, bool headless);
    void updateSizes();
    void handleWindowEvent(int event);
    // A framebuffer pixel (y down) to design units, through the stage's place in the framebuffer.
    Vec2 pixelToDesign(float x, float y) const;
    void setBackground(bool background);
    // Programs compiled again, then the custom event sent.
    void announceNewContext();
    // A controller's event for the listener; false when the event is no controller's.
    bool controllerEvent(const void* sdlEvent);
    void openController(int index);
    void closeControllers();

    Mode _mode = Mode::Null;
    void* _window = nullptr;   // SDL_Window*
    void* _context = nullptr;  // SDL_GLContext
    void* _controller = nullptr;
    Size _designSize = Size(640, 1136);
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_HEIGHT;
    Size _visibleSize = Size(640, 1136);
    StageFit _stage{0, 0, 640, 1136};
    float _scale = 1.0f;
    int _pixelWidth = 640;
    int _pixelHeight = 1136;
    int _windowWidth = 640;
    int _windowHeight = 1136;
    bool _mouseDown = false;
    // The finger that is the touch on a touch screen, while one is down.
    bool _fingerDown = false;
    int64_t _finger = 0;
    bool _closeRequested = false;
    bool _inBackground = false;
    std::function<void()> _onBackground;
    std::function<void()> _onForeground;
    std::function<void(const ControllerEvent&)> _controllerListener;
    std::map<int, void*> _pads;  // SDL_GameController* by joystick instance id
    EventDispatcher* _dispatcher = nullptr;
    Renderer* _renderer = nullptr;
};

} // namespace engine
