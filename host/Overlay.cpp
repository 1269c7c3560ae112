// Overlay: a dimming layer with boxes, labels and buttons laid out directly in it (so node space is design
// space), and two fixed-priority listeners that are heard before every listener of the scene.
#include "host/Overlay.h"

#include "host/HostText.h"

#include "HostBridge.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/io/FileUtils.h"

#include <utility>

namespace host {

using namespace engine;

namespace {
// Lower is heard first and the scene graph ranks as 0. Each overlay is heard before the ones made earlier,
// so the top-most one gets the touch.
constexpr int kListenerPriority = -1000;
int g_overlaysMade = 0;

bool isFunctionKey(EventKeyboard::KeyCode code)
{
    int c = static_cast<int>(code);
    return c >= static_cast<int>(EventKeyboard::KeyCode::KEY_F1) && c <= static_cast<int>(EventKeyboard::KeyCode::KEY_F12);
}
} // namespace

Overlay::Overlay(Input input, uint8_t dim)
{
    _root = LayerColor::create(Color4B(0, 0, 0, input == Input::Modal ? dim : 0));
    // The host's screens are not the game's: a share or screenshot the game takes leaves them out.
    if (_root) _root->setHiddenInCaptures(true);
    if (input == Input::PassThrough) return;

    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const int priority = kListenerPriority - (++g_overlaysMade % 1000000);
    _touches = EventListenerTouchOneByOne::create();
    _touches->setSwallowTouches(true);
    // Every touch that begins while the overlay is up is ours, so nothing under it can be pressed.
    _touches->onTouchBegan = [this](Touch* touch, Event*) {
        _downOn = buttonAt(touch->getLocation());
        return true;
    };
    _touches->onTouchEnded = [this](Touch* touch, Event*) {
        int on = buttonAt(touch->getLocation());
        if (on >= 0 && on == _downOn) _pressed.push_back(_buttons[static_cast<size_t>(on)].onPress);
        _downOn = -1;
    };
    _touches->onTouchCancelled = [this](Touch*, Event*) { _downOn = -1; };
    dispatcher->addEventListenerWithFixedPriority(_touches.get(), priority);

    // Presses stop here, and so do the releases of keys pressed here (the game acts on the back key's release,
    // which would close its own popup under this one); a key held down before the overlay came up is let go in
    // the game.
    _keys = EventListenerKeyboard::create();
    _keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event* event) {
        if (isFunctionKey(code)) return;
        if (code == EventKeyboard::KeyCode::KEY_BACK) _pressed.push_back([this] { onBack(); });
        _keysDown.push_back(code);
        event->stopPropagation();
    };
    _keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) {
        auto it = std::find(_keysDown.begin(), _keysDown.end(), code);
        if (it == _keysDown.end()) return;
        _keysDown.erase(it);
        event->stopPropagation();
    };
    dispatcher->addEventListenerWithFixedPriority(_keys.get(), priority);
}

Overlay::~Overlay()
{
    if (Director::hasInstance()) {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (_touches) dispatcher->removeEventListener(_touches.get());
        if (_keys) dispatcher->removeEventListener(_keys.get());
        if (_root) _root->removeFromParent();
    }
}

Node* Overlay::root() const { return _root.get(); }

void Overlay::attach(int z)
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || _root->getParent() == scene) return;
    if (_root->getParent()) _root->removeFromParentAndCleanup(false);
    scene->addChild(_root.get(), z);
}

void Overlay::frame(float dt)
{
    std::vector<std::function<void()>> pressed;
    pressed.swap(_pressed);
    for (auto& f : pressed) {
        if (_finished) break;
        f();
    }
    if (!_finished) tick(dt);
}

namespace {
struct Piece {
    Rect box;
    bool dimmer;
};

Rect worldBox(const Node* node) { return node->getNodeToWorldTransform().boundsOf(node->getContentSize()); }

// Buttons, title ribbons and dimmers in the order the screen draws them: children below zero, the node itself,
// then the others, each group by z and then arrival.
void collectPieces(const Node* node, std::vector<Piece>& out)
{
    if (!node->isVisible()) return;
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
        if (item->getDisplayedOpacity() == 0) return;
        const Rect box = worldBox(item);
        if (box.size.width > 0 && box.size.height > 0) out.push_back({box, false});
        return;
    }
    std::vector<const Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectPieces(children[i], out);
    const std::string& name = node->getName();
    const bool dimmer = name == HostBridge::kPopupDimmerName;
    if ((dimmer || name == HostBridge::kPopupTitleName) && node->getDisplayedOpacity() > 0) {
        const Rect box = worldBox(node);
        if (box.size.width > 0 && box.size.height > 0) out.push_back({box, dimmer});
    }
    for (; i < children.size(); ++i) collectPieces(children[i], out);
}
} // namespace

std::vector<Rect> Overlay::buttonsOnScreen()
{
    std::vector<Piece> pieces;
    if (Scene* scene = Director::getInstance()->getRunningScene()) collectPieces(scene, pieces);
    // What a dimmer drawn later lies over is out of play: the popup above it takes every touch.
    std::vector<Rect> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].dimmer) continue;
        const Vec2 centre(pieces[i].box.getMidX(), pieces[i].box.getMidY());
        const bool dimmed = std::any_of(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, pieces.end(),
                                        [&](const Piece& p) { return p.dimmer && p.box.containsPoint(centre); });
        if (!dimmed) out.push_back(pieces[i].box);
    }
    return out;
}

Size Overlay::visibleSize() const { return Director::getInstance()->getVisibleSize(); }

LayerColor* Overlay::addBox(const Rect& rect, const Color4B& color)
{
    LayerColor* box = LayerColor::create(color, rect.size.width, rect.size.height);
    box->setPosition(rect.origin);
    _root->addChild(box, 1);
    return box;
}

Label* Overlay::addLabel(const std::string& text, float size, const Color4B& color, const Vec2& at, float maxWidth)
{
    Label* label = Label::createWithTTF(text, hostFont(), size);
    if (!label) return nullptr;
    label->setTextColor(color);
    label->setPosition(at);
    const float width = label->getContentSize().width;
    if (maxWidth > 0 && width > maxWidth) label->setScale(maxWidth / width);
    _root->addChild(label, 2);
    _labels.push_back(label);
    return label;
}

void Overlay::addButton(const std::string& caption, const Rect& rect, const Color4B& color,
                        std::function<void()> onPress)
{
    addBox(rect, color);
    addLabel(caption, 40, Color4B(255, 255, 255, 255), Vec2(rect.getMidX(), rect.getMidY()));
    _buttons.push_back({caption, rect, std::move(onPress)});
}

void Overlay::addButton(const std::string& caption, const Rect& rect, const std::string& picture, const Color4B& color,
                        std::function<void()> onPress)
{
    Sprite* face = addPicture(picture, Vec2(rect.getMidX(), rect.getMidY()));
    if (!face) {
        addButton(caption, rect, color, std::move(onPress));
        return;
    }
    const Size size = face->getContentSize();
    if (size.width > 0 && size.height > 0) face->setScale(rect.size.width / size.width, rect.size.height / size.height);
    // The caption sits on the face, which the picture draws a little above its base.
    addLabel(caption, 38, Color4B(255, 255, 255, 255), Vec2(rect.getMidX(), rect.getMidY() + 3), rect.size.width - 30);
    _buttons.push_back({caption, rect, std::move(onPress)});
}

Sprite* Overlay::addPicture(const std::string& path, const Vec2& at, int z)
{
    if (path.empty() || !FileUtils::getInstance()->isFileExist(path)) return nullptr;
    Sprite* sprite = Sprite::create(path);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    _root->addChild(sprite, z);
    return sprite;
}

int Overlay::buttonAt(const Vec2& point) const
{
    for (size_t i = _buttons.size(); i-- > 0;)
        if (_buttons[i].rect.containsPoint(point)) return static_cast<int>(i);
    return -1;
}

Rect Overlay::buttonRect(const std::string& caption) const
{
    for (const Button& b : _buttons)
        if (b.caption == caption) return b.rect;
    return Rect();
}

bool Overlay::press(const std::string& caption)
{
    for (const Button& b : _buttons)
        if (b.caption == caption) {
            _pressed.push_back(b.onPress);
            return true;
        }
    return false;
}

std::vector<std::string> Overlay::captions() const
{
    std::vector<std::string> out;
    for (const Button& b : _buttons) out.push_back(b.caption);
    return out;
}

std::vector<std::string> Overlay::texts() const
{
    std::vector<std::string> out;
    for (const Label* l : _labels) out.push_back(l->getString());
    return out;
}

} // namespace host
