// What every scene builds its screens from: pictures by language, sounds, buttons, and the popup panel with
// its title. The lobby, play, the room and the shop all draw their popups through these, so they look alike.
#pragma once

#include <functional>
#include <string>

#include "catalogue/Popups.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Label;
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

// Scales a label down (never up) so it is at most maxWidth wide: texts in fixed places beside buttons.
void fitWidth(engine::Label* label, float maxWidth);

// A button of two pictures at `at`, calling onPress; null, with a line naming the picture, when it cannot be
// made.
engine::MenuItemImage* button(const std::string& normal, const std::string& pushed,
                              const std::function<void()>& onPress, const engine::Vec2& at = engine::Vec2());
// The button whose pictures are the language folder's name.png and name_pushed.png.
engine::MenuItemImage* langButton(const std::string& name, const std::function<void()>& onPress,
                                  const engine::Vec2& at = engine::Vec2());

// A scene's one popup at a time: its dimmer ("ui/black.png" over the window), its panel centred on the window
// on the parent at the scene's z, growing in with an elastic ease, and its closing. What a popup holds and what
// else its layer shows stays the scene's.
class Popup {
public:
    // Panels go on parent at z, their dimmer on dimLayer at z 0 (the scene's own layers, which outlive this).
    void place(engine::Node* parent, int z, engine::Node* dimLayer);

    // Dims and grows in the panel `path` over `seconds` (at full size at once when 0). The last popup's panel
    // and dimmer go at once, the panel even while still shrinking away, so two never stand on each other.
    engine::Sprite* open(const std::string& path, float seconds);
    // The dimmer goes and the panel shrinks away; nothing when no popup is open.
    void close();
    // Lets go of the pieces without touching them, when the scene has just taken them away with their layers.
    void forget();

    // The open panel and its dimmer; null when none is open.
    engine::Sprite* panel() const { return shown.get(); }
    engine::Sprite* dimmer() const { return shade.get(); }

private:
    engine::Node* parent = nullptr;
    engine::Node* dimLayer = nullptr;
    int z = 0;
    engine::RefPtr<engine::Sprite> shown, shade, leaving;
};

// The panel's title, the language's picture `name`, `above` over the panel's centre, at z.
engine::Sprite* addTitle(engine::Sprite* panel, const std::string& name, int z,
                         float above = catalogue::popup::kTitleY);

} // namespace kit
