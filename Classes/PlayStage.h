// What play hands each part that shows over it (the lists, the small popups, the prize): the layers they draw
// on, its one popup, its bars, the screen's size and its one close. Play and every pointer here outlive the parts.
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace engine {
class Node;
} // namespace engine
namespace kit {
class Popup;
} // namespace kit
class PlayHud;

struct PlayStage {
    engine::Node* stage = nullptr;      // play's layer: panels at z 5, a list's strip, cubes in flight, timers
    engine::Node* popupLayer = nullptr; // the dimmer's layer, cleared for each popup; the grade's stars
    engine::Node* effects = nullptr;    // the warning's flashes, a duplicate's cubes
    engine::Node* tutorial = nullptr;   // the tutorial's hands
    kit::Popup* popup = nullptr;
    PlayHud* hud = nullptr;
    engine::Size visibleSize;
    // Play's one close, whose state decides what else goes with the panel (a new crane after the crane list).
    std::function<void()> close;
};
