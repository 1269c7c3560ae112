/*
 * Turns a touch into a press on one of the menu's items, and lays its children out in a column or
 * row. A touch that begins on an item moves the state from WAITING to TRACKING_TOUCH; moves then
 * shift the highlight to whatever item lies under the finger, and the release activates it.
 * Cancelling, or leaving the scene, drops the highlight and returns to WAITING. _selectedItem is
 * the highlighted item, and is null while the finger is off them all.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
constexpr float kDefaultPadding = 5.0f;
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item)
{
    // A null item gives an empty menu rather than a list holding null.
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return engine::create(new Menu(), &Menu::initWithArray, items);
}

Menu::~Menu()
{
    if (_touchListener) {
        // The dispatcher may outlive this menu by a frame (or hold the listener if the menu was never cleaned up):
        // the callbacks must not reach a destroyed menu.
        _touchListener->disconnect();
        _touchListener->release();
    }
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    _enabled = true;
    const Size win = SceneContext::get().visibleSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    // Each non-null item gets the next z order, so later items lie above earlier ones and are
    // found first by a touch.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    _selectedItem = nullptr;
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    _touchListener = EventListenerTouchOneByOne::forHandler(this, true, &Menu::onTouchBegan, &Menu::onTouchMoved,
                                                            &Menu::onTouchEnded, &Menu::onTouchCancelled);
    // The menu keeps its own reference, given back in the destructor.
    _touchListener->retain();
    SceneContext::get().dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void Menu::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    _enabled = enabled;
    // A press in progress loses its pressed look at once; the rest of that touch is swallowed without effect.
    if (!enabled && _state == State::TRACKING_TOUCH) releaseSelectedItem();
}

// Leaves _state alone, so callers that end the touch must reset it themselves. Calling it with
// nothing selected does nothing.
void Menu::releaseSelectedItem()
{
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
}

// --- touches ---

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // While one touch is tracked a second is refused, so only one item is pressed at a time.
    if (_state != State::WAITING || !_visible || !_enabled) return false;
    // An item under a hidden ancestor is not on screen although this menu's own flag still says
    // visible.
    for (Node* n = _parent; n; n = n->getParent())
        if (!n->isVisible()) return false;
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem) return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (_state != State::TRACKING_TOUCH || !_enabled) return;
    MenuItem* current = getItemForTouch(touch);
    // Also covers staying off all items, where both are null; an unchanged item is not told again
    // that it is selected.
    if (current == _selectedItem) return;
    releaseSelectedItem();
    _selectedItem = current;
    // When the finger slides off, tracking goes on with no selection, so sliding back selects an
    // item again.
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event)
{
    if (_state != State::TRACKING_TOUCH) return;
    // The release point decides, even when no move was reported on the way there.
    onTouchMoved(touch, event);
    // Reset before the item's callback runs, so the menu is already ready for a new touch whatever
    // the callback does.
    _state = State::WAITING;
    if (!_enabled || !_selectedItem) {
        releaseSelectedItem();
        return;
    }
    // The item's callback may remove the item or this whole menu.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> item(_selectedItem);
    // Cleared before activate() so that no pointer is left to an item the callback may remove.
    _selectedItem = nullptr;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (_state != State::TRACKING_TOUCH) return;
    releaseSelectedItem();
    _state = State::WAITING;
}

// Returns the topmost visible, enabled item under the touch, or null. Children are sorted first
// because the backward walk relies on their drawing order.
MenuItem* Menu::getItemForTouch(Touch* touch)
{
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // An item scaled to nothing (a popup that has not grown yet) cannot be hit; its inverse would be bogus.
        const AffineTransform toWorld = item->getNodeToWorldTransform();
        // This is the determinant: a scale of 0 on either axis makes it 0, and the matrix has no
        // inverse.
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue;
        // Testing in the item's own space handles scale and rotation. For an item scaled by 2 with
        // its origin at (300, 200), a touch at (400, 240) becomes (50, 20), inside a 100 by 40
        // item.
        const Vec2 local = toWorld.inverse().apply(location);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

// --- life cycle ---

void Menu::onExit()
{
    // Were the state left tracking, onTouchBegan would refuse every touch after the menu came
    // back.
    if (_state == State::TRACKING_TOUCH) {
        releaseSelectedItem();
        _state = State::WAITING;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // The selection is a plain pointer, so it is forgotten before the child goes. The touch stays
    // tracked and may still select another item.
    if (child && child == _selectedItem) _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    _selectedItem = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

// --- layout ---

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

// Places children downwards in sorted order, centred on the menu's origin. Heights 40 and 20 with
// padding 5 total 65: the first centre is at 32.5 - 20 = 12.5, the second at -12.5 - 10 = -22.5.
void Menu::alignItemsVerticallyWithPadding(float padding)
{
    sortAllChildren();
    float total = 0;
    for (Node* child : _children) total += child->getContentSize().height * child->getScaleY();
    // The check matters because size() is unsigned, and subtracting 1 from zero would wrap to a
    // huge number.
    if (!_children.empty()) total += padding * static_cast<float>(_children.size() - 1);
    float top = total / 2;
    for (Node* child : _children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, top - h / 2));
        top -= h + padding;
    }
}

// The same from left to right: widths 60 and 40 with padding 5 total 105 and start at -52.5,
// giving centres at -22.5 and 32.5.
void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    sortAllChildren();
    float total = 0;
    for (Node* child : _children) total += child->getContentSize().width * child->getScaleX();
    if (!_children.empty()) total += padding * static_cast<float>(_children.size() - 1);
    float left = -total / 2;
    for (Node* child : _children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(left + w / 2, 0));
        left += w + padding;
    }
}

} // namespace engine
