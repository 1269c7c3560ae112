#include "desktop/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "GameScene.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Redraw.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"

namespace desktop {

using engine::EventKeyboard;
using engine::EventTouch;
using engine::Vec2;

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

void press(EventKeyboard::KeyCode code, bool down) { dispatcher()->handleKey(code, down); }

// Outside the dead zone, rescaled so the pointer starts slowly just past it.
float shaped(float v)
{
    float a = std::fabs(v);
    if (a < Gamepad::kDeadZone) return 0;
    float t = (a - Gamepad::kDeadZone) / (1 - Gamepad::kDeadZone);
    return std::copysign(t * t, v);
}

// A swipe long and quick enough for the carousel and the rooms to turn one page.
constexpr float kSwipeLength = 260.0f;
constexpr int kSwipeSteps = 6;
constexpr int kSwipeRest = 20;
// The pointer hides this long after the pad last moved it.
constexpr uint64_t kPointerShownFrames = 60 * 4;

} // namespace

Gamepad::Gamepad()
{
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    _pointer = Vec2(size.width / 2, size.height / 2);
}

bool Gamepad::inPlay() const { return GameScene::running() != nullptr; }

bool Gamepad::pointerShown() const { return _fingerDown || (_lastMoved && _frame - _lastMoved < kPointerShownFrames); }

void Gamepad::handle(const engine::ControllerEvent& e)
{
    using Kind = engine::ControllerEvent::Kind;
    switch (e.kind) {
    case Kind::Connected: _pads.insert(e.device); break;
    case Kind::Disconnected:
        if (!_pads.erase(e.device) || !_pads.empty()) break;
        // Nothing may stay held by a pad that is gone.
        _left = _right = Stick();
        std::fill(std::begin(_dpad), std::end(_dpad), false);
        _stickLeft = _stickRight = _padLeft = _padRight = false;
        updateCraneFromStick();
        if (_fingerDown) finger(false);
        break;
    case Kind::Button: button(e.button, e.down); break;
    case Kind::Axis:
        switch (e.axis) {
        case engine::ControllerAxis::LeftX: _left.x = e.value; break;
        case engine::ControllerAxis::LeftY: _left.y = e.value; break;
        case engine::ControllerAxis::RightX: _right.x = e.value; break;
        case engine::ControllerAxis::RightY: _right.y = e.value; break;
        default: break;
        }
        break;
    }
}

void Gamepad::holdCrane(EventKeyboard::KeyCode key, bool hold)
{
    bool& held = key == EventKeyboard::KeyCode::KEY_LEFT_ARROW ? _craneLeft : _craneRight;
    if (held == hold) return;
    held = hold;
    press(key, hold);
}

void Gamepad::updateCraneFromStick()
{
    holdCrane(EventKeyboard::KeyCode::KEY_LEFT_ARROW, _stickLeft || _padLeft);
    holdCrane(EventKeyboard::KeyCode::KEY_RIGHT_ARROW, _stickRight || _padRight);
}

void Gamepad::finger(bool down)
{
    if (down == _fingerDown) return;
    _fingerDown = down;
    _lastMoved = _frame ? _frame : 1;
    engine::redraw::mark();
    dispatcher()->handleTouch(down ? EventTouch::EventCode::BEGAN : EventTouch::EventCode::ENDED, 0, _pointer);
}

void Gamepad::swipe(float dx)
{
    if (!_swipe.empty() || _fingerDown) return;
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    Vec2 from(size.width / 2 - dx / 2, size.height / 2);
    _swipe.emplace_back(EventTouch::EventCode::BEGAN, from);
    for (int i = 1; i <= kSwipeSteps; ++i)
        _swipe.emplace_back(EventTouch::EventCode::MOVED, Vec2(from.x + dx * i / kSwipeSteps, from.y));
    // Resting a moment before lifting, so the page turns once instead of gliding on.
    for (int i = 0; i < kSwipeRest; ++i) _swipe.emplace_back(EventTouch::EventCode::MOVED, Vec2(from.x + dx, from.y));
    _swipe.emplace_back(EventTouch::EventCode::ENDED, Vec2(from.x + dx, from.y));
}

void Gamepad::button(engine::ControllerButton b, bool down)
{
    using B = engine::ControllerButton;
    const bool play = inPlay();
    switch (b) {
    case B::B: press(EventKeyboard::KeyCode::KEY_BACK, down); break;
    case B::A:
        if (play) press(EventKeyboard::KeyCode::KEY_SPACE, down);
        else finger(down);
        break;
    case B::X: finger(down); break;
    case B::LeftShoulder:
        if (down && !play) swipe(kSwipeLength);   // a finger moving right shows the machine on the left
        break;
    case B::RightShoulder:
        if (down && !play) swipe(-kSwipeLength);
        break;
    case B::DpadUp: _dpad[0] = down; break;
    case B::DpadDown: _dpad[1] = down; break;
    case B::DpadLeft:
        _dpad[2] = down;
        _padLeft = play && down;
        updateCraneFromStick();
        break;
    case B::DpadRight:
        _dpad[3] = down;
        _padRight = play && down;
        updateCraneFromStick();
        break;
    default: break;
    }
}

void Gamepad::frame()
{
    ++_frame;
    // The pointer is drawn over the game: the frame it fades out is a change on screen like the moves.
    if (_lastMoved && !_fingerDown && _frame - _lastMoved == kPointerShownFrames) engine::redraw::mark();
    if (!_swipe.empty()) {
        auto [code, at] = _swipe.front();
        _swipe.pop_front();
        dispatcher()->handleTouch(code, 0, at);
    }
    const bool play = inPlay();
    // The crane: the left stick with some hysteresis, so a stick resting near the threshold does not chatter.
    if (play) {
        _stickLeft = _left.x < (_stickLeft ? -0.35f : -0.5f);
        _stickRight = _left.x > (_stickRight ? 0.35f : 0.5f);
    } else {
        _stickLeft = _stickRight = _padLeft = _padRight = false;
    }
    updateCraneFromStick();

    // The pointer: the right stick always, the left stick and the d-pad outside play.
    float dx = shaped(_right.x), dy = shaped(_right.y);
    if (!play) {
        dx += shaped(_left.x) + (_dpad[3] ? 0.6f : 0) - (_dpad[2] ? 0.6f : 0);
        dy += shaped(_left.y) + (_dpad[1] ? 0.6f : 0) - (_dpad[0] ? 0.6f : 0);
    }
    if (dx == 0 && dy == 0) return;
    const float step = kPointerSpeed * static_cast<float>(engine::Director::getInstance()->getAnimationInterval());
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // Sticks point down for positive y; the design's y grows upwards.
    _pointer.x = std::clamp(_pointer.x + std::clamp(dx, -1.0f, 1.0f) * step, 0.0f, size.width);
    _pointer.y = std::clamp(_pointer.y - std::clamp(dy, -1.0f, 1.0f) * step, 0.0f, size.height);
    _lastMoved = _frame;
    engine::redraw::mark();
    if (_fingerDown) dispatcher()->handleTouch(EventTouch::EventCode::MOVED, 0, _pointer);
}

void Gamepad::draw(engine::Renderer* renderer)
{
    if (!pointerShown()) return;
    // A ring the pad steers: dark rim, light centre, brighter while the finger is down.
    static engine::Label* rim = nullptr;
    static engine::Label* dot = nullptr;
    if (!rim) {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        rim = engine::Label::createWithTTF("\u25CF", font, 46);
        dot = engine::Label::createWithTTF("\u25CF", font, 34);
        rim->retain();
        dot->retain();
        rim->setTextColor(engine::Color4B(40, 30, 60, 220));
    }
    dot->setTextColor(_fingerDown ? engine::Color4B(255, 210, 60, 255) : engine::Color4B(255, 255, 255, 235));
    rim->setPosition(_pointer.x, _pointer.y);
    dot->setPosition(_pointer.x, _pointer.y);
    rim->visit(renderer, engine::AffineTransform::identity(), 0);
    dot->visit(renderer, engine::AffineTransform::identity(), 0);
}

} // namespace desktop
