// The scenes' shared builders (see SceneKit.h).
#include "SceneKit.h"

#include <algorithm>

#include "GameData.h"
#include "HostBridge.h"
#include "SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace kit {

// Builds the pieces scenes share: language pictures, fitted labels and sprites, buttons, and a
// popup with its dimmer and title. A Popup is first told its layers by place, then open and close
// move its panel through two states, shown and leaving. The leaving one is still shrinking and no
// longer counts as open, but is kept so that the next open can remove it at once.
std::string langPath(const std::string& name) { return GameData::getUIPath(name); }

engine::Sprite* picture(const std::string& path) { return engine::Sprite::createOrEmpty(path); }

void fitWidth(engine::Label* label, float maxWidth)
{
    if (!label) return;
    const float width = label->getContentSize().width;
    // A label 300 wide with room for 200 gets scale 0.67. One that fits is set back to 1, so the
    // call can be repeated after a text change.
    label->setScale(width > maxWidth && width > 0 ? maxWidth / width : 1.0f);
}

// The tighter side decides: a 100 by 100 picture in a 320 by 170 box gets min(3.2, 1.7) = 1.7. The
// scale never drops below 1, so a picture larger than the box sticks out of it. A picture without
// size keeps scale 1, which avoids dividing by zero, and maxScale must be at least 1 for the clamp
// to be valid.
float showLarge(engine::Sprite* sprite, const engine::Size& box, float maxScale)
{
    const engine::Size size = sprite->getContentSize();
    float scale = 1;
    if (size.width > 0 && size.height > 0)
        scale = std::clamp(std::min(box.width / size.width, box.height / size.height), 1.0f, maxScale);
    sprite->setScale(scale);
    return scale;
}

void sound(const char* path) { SoundManager::getInstance()->PlaySound(path); }

engine::MenuItemImage* button(const std::string& normal, const std::string& pushed,
                              const std::function<void()>& onPress, const engine::Vec2& at)
{
    // The callback is captured by value, so the caller's function object need not outlive this
    // call.
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, pushed, [onPress](engine::Ref*) { onPress(); });
    if (!item) {
        engine::logAt(engine::LogLevel::Error, "button %s could not be made", normal.c_str());
        return nullptr;
    }
    item->setPosition(at);
    return item;
}

engine::MenuItemImage* langButton(const std::string& name, const std::function<void()>& onPress,
                                  const engine::Vec2& at)
{
    return button(langPath(name + ".png"), langPath(name + "_pushed.png"), onPress, at);
}

namespace {
engine::Vec2 windowCentre()
{
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

engine::Sprite* dim(engine::Node* layer)
{
    engine::Sprite* black = picture("ui/black.png");
    black->setName(HostBridge::kPopupDimmerName);
    black->setPosition(windowCentre());
    layer->addChild(black, 0);
    return black;
}

engine::Sprite* openPanel(engine::Node* parent, int z, const std::string& path, float seconds)
{
    engine::Sprite* panel = picture(path);
    panel->setPosition(windowCentre());
    parent->addChild(panel, z);
    // The scale is zeroed only when an action will bring it back; with 0 seconds the panel would
    // otherwise stay invisible.
    if (seconds > 0) {
        panel->setScale(0.0f);
        panel->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, 1.0f), 0.3f));
    }
    return panel;
}
} // namespace

// Must run before the first open, which adds the panel and dimmer to these nodes. They are plain
// pointers and are not kept alive here.
void Popup::place(engine::Node* parentNode, int zOrder, engine::Node* dimNode)
{
    parent = parentNode;
    z = zOrder;
    dimLayer = dimNode;
}

engine::Sprite* Popup::open(const std::string& path, float seconds)
{
    if (leaving) leaving->removeFromParent();
    if (shown) shown->removeFromParent();
    if (shade) shade->removeFromParent();
    leaving.reset();
    shade = dim(dimLayer);
    shown = openPanel(parent, z, path, seconds);
    return shown.get();
}

void Popup::close()
{
    if (shade) shade->removeFromParent();
    shade.reset();
    if (!shown) return;
    // Stops a growth still in progress, so that two actions do not fight over the scale; the
    // shrink starts from the size reached.
    shown->stopAllActions();
    shown->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0.0f)),
                                              engine::RemoveSelf::create(), nullptr));
    // Holding the reference keeps the sprite valid even after RemoveSelf has taken it off its
    // parent.
    leaving = std::move(shown);
}

// The nodes and z given to place stay set, so a scene that rebuilds its layers must call place
// again before open.
void Popup::forget()
{
    shown.reset();
    shade.reset();
    leaving.reset();
}

// The title is the panel's child, placed in the panel's own coordinates, so it grows and shrinks
// with it.
engine::Sprite* addTitle(engine::Sprite* panel, const std::string& name, int z, float above)
{
    const engine::Size size = panel->getContentSize();
    engine::Sprite* title = picture(langPath(name));
    title->setName(HostBridge::kPopupTitleName);
    title->setPosition(size.width / 2, size.height / 2 + above);
    panel->addChild(title, z);
    return title;
}

} // namespace kit
