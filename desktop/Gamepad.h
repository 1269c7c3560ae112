// Game controllers, as the view reports them (engine/platform/Controller.h), turned into the input the game knows.
//   B                 the back key, everywhere
//   in play           d-pad or left stick left/right hold the crane's buttons, A drops
//   elsewhere         the d-pad and either stick move a pointer, A is the finger (press, drag, release), LB / RB
//                     swipe one page left / right (the lobby's carousel, the rooms)
//   in play, too      the right stick moves the pointer and X is the finger, for the popups
// Controllers plugged in while the game runs are opened as they arrive.
#pragma once

#include <cstdint>
#include <deque>
#include <set>

#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/platform/Controller.h"

namespace engine {
class Renderer;
}

namespace desktop {

class Gamepad {
public:
    Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // What the view reports of the controllers (GLView::setControllerListener).
    void handle(const engine::ControllerEvent& event);
    // Once a frame, before the game's frame: moves the pointer and plays out swipes.
    void frame();
    // The pointer over everything else, while the pad is steering it.
    void draw(engine::Renderer* renderer);

    size_t connected() const { return _pads.size(); }
    engine::Vec2 pointer() const { return _pointer; }
    bool pointerShown() const;

    // Stick deflection (0..1) below which a stick counts as centred.
    static constexpr float kDeadZone = 0.25f;
    // Design units per second at full deflection.
    static constexpr float kPointerSpeed = 900.0f;

private:
    struct Stick {
        float x = 0, y = 0;
    };
    bool inPlay() const;
    void button(engine::ControllerButton button, bool down);
    void finger(bool down);
    void holdCrane(engine::EventKeyboard::KeyCode key, bool hold);
    void updateCraneFromStick();
    void swipe(float dx);

    std::set<int> _pads;  // the devices plugged in
    engine::Vec2 _pointer;
    Stick _left, _right;
    bool _dpad[4] = {false, false, false, false};  // up, down, left, right
    bool _fingerDown = false;
    bool _stickLeft = false, _stickRight = false;   // the crane held by the stick
    bool _padLeft = false, _padRight = false;       // the crane held by the d-pad
    bool _craneLeft = false, _craneRight = false;   // what the game was told
    uint64_t _lastMoved = 0;                         // frame the pointer last moved
    uint64_t _frame = 0;
    std::deque<std::pair<engine::EventTouch::EventCode, engine::Vec2>> _swipe;  // one touch event per frame
};

} // namespace desktop
