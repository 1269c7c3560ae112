// A touch screen plays like the mouse: the first finger down is the touch, in design units, other fingers are
// ignored until it lifts, and the mouse events SDL makes from a touch do not press twice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void pushTouchMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
} // namespace

TEST(TouchScreen, TheFirstFingerIsTheTouchAndTouchMadeMouseEventsAreSkipped)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GLView* view = GLView::createHeadless("test", 640, 1136);
    ASSERT_NE(view, nullptr);
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->runWithScene(Scene::create());
    director->mainLoop();

    std::vector<std::string> seen;
    auto note = [&](const char* what, Touch* t) {
        const Vec2 p = t->getLocation();
        seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x + 0.5f)) + "," +
                       std::to_string(static_cast<int>(p.y + 0.5f)));
    };
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) { note("began", t); return true; };
    listener->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);       // design (160, 568): y runs up
    pushTouchMouse(SDL_MOUSEBUTTONDOWN, 160, 568);    // SDL's copy of the same touch
    pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);        // a second finger: ignored
    pushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.1f);
    pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);     // design (320, 852)
    pushFinger(SDL_FINGERUP, 8, 0.8f, 0.1f);
    pushTouchMouse(SDL_MOUSEBUTTONUP, 320, 284);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    view->pollEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 160,568", "moved 320,852", "ended 320,852"}));

    // Once it lifted, the next first finger is a new touch.
    seen.clear();
    pushFinger(SDL_FINGERDOWN, 8, 1.0f, 1.0f);
    pushFinger(SDL_FINGERUP, 8, 1.0f, 1.0f);
    view->pollEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 640,0", "ended 640,0"}));

    director->getEventDispatcher()->removeEventListener(listener);
    Director::destroyInstance();
    delete view;
}
