// What every scene builds its screens from: pictures by language, sounds, buttons, and the popup panel with
// its title. The lobby, play, the room and the shop all draw their popups through these, so they look alike.
#pragma once

#include <functional>
#include <string>

#include "catalogue/Popups.h"
#include "engine/base/Types.h"

namespace engine {
class MenuItemImage;
class Node;
class Sprite;
} // namespace engine

namespace kit {

// Where a popup's pieces stand, shared with the generator's mock-ups and the asset checks.
namespace popup = catalogue::popup;

// "ui_kr/name", "ui_jp/name" or "ui/name" by the current language.
std::string langPath(const std::string& name);

// A sprite of the picture; an empty sprite (the loader logs the name) when it is missing, so a lost file
// shows as a gap instead of ending the game.
engine::Sprite* picture(const std::string& path);

// A toy's picture is made for the machine; a popup's window shows it as large as fits `box`, at most
// maxScale times. Returns the scale given.
float showLarge(engine::Sprite* sprite, const engine::Size& box, float maxScale);

void sound(const char* path);

// A button of two pictures at `at`, calling onPress; null, with a line naming the picture, when it cannot be
// made.
engine::MenuItemImage* button(const std::string& normal, const std::string& pushed,
                              const std::function<void()>& onPress, const engine::Vec2& at = engine::Vec2());
// The button whose pictures are the language folder's name.png and name_pushed.png.
engine::MenuItemImage* langButton(const std::string& name, const std::function<void()>& onPress,
                                  const engine::Vec2& at = engine::Vec2());

// The dimmer every popup puts under its panel: "ui/black.png" over the window, on layer at z 0.
engine::Sprite* dim(engine::Node* layer);

// A popup panel centred on the window, on parent at z, growing from nothing with an elastic ease over
// `seconds`; shown at full size at once when seconds is 0.
engine::Sprite* openPanel(engine::Node* parent, int z, const std::string& path, float seconds);

// The panel's title, the language's picture `name`, `above` over the panel's centre, at z.
engine::Sprite* addTitle(engine::Sprite* panel, const std::string& name, int z, float above = catalogue::popup::kTitleY);

} // namespace kit
