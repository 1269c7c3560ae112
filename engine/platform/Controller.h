// Game controllers as the engine reports them: plugged in, unplugged, a button pressed or let go, a stick or a
// trigger moved. The view opens every controller the platform knows and reports these from its event poll
// (GLView::setControllerListener), so nothing above the platform sees the platform's own controller types.
#pragma once

namespace engine {

// The buttons by their place on the pad (an Xbox pad's names: A at the bottom, B on the right).
enum class ControllerButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Other
};

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Other };

struct ControllerEvent {
    enum class Kind { Connected, Disconnected, Button, Axis };
    Kind kind = Kind::Button;
    int device = 0;  // the same number from plugging in to unplugging
    ControllerButton button = ControllerButton::Other;  // Button
    bool down = false;                                  // Button
    ControllerAxis axis = ControllerAxis::Other;        // Axis
    float value = 0;  // Axis: -1..1, a stick's right and down positive; a trigger 0..1
};

} // namespace engine
