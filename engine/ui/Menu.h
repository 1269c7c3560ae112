// A full-screen layer of buttons. It claims a touch that begins on an enabled, visible item, shows that item
// pressed while the finger stays on it, and activates the item under the finger on release.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // Menu::create(item1, item2, ..., nullptr)
    template <class... Items>
        requires(detail::MenuItemArg<Items> && ...)
    static Menu* create(MenuItem* first, Items... rest)
    {
        return createWithArray(detail::collectMenuItems(first, rest...));
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    // A disabled menu claims no touches; a touch it is tracking when disabled activates nothing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // Stacks the items around the menu's origin, first item on top (or on the left), 5 units apart by default.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    // The handlers of the menu's touch listener; a subclass may override them and call these.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem; }

protected:
    Menu() = default;
    ~Menu() override;
    // Window-sized, placed by its bottom-left corner at the window's centre (so items at (0, 0) sit in the
    // middle until the game moves the menu), items added at z 0, 1, 2, ...; registers the touch listener.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);
    // The front-most enabled, visible item under the touch, tested in the item's own space.
    virtual MenuItem* getItemForTouch(Touch* touch);
    // Unselects the item being pressed (if any) and forgets it; the state is left as it is.
    void releaseSelectedItem();

    bool _enabled = false;
    MenuItem* _selectedItem = nullptr;  // not retained: a child; cleared when it is removed
    State _state = State::WAITING;
    // Scene-graph priority, swallowing; a subclass may switch swallowing off.
    EventListenerTouchOneByOne* _touchListener = nullptr;
};

} // namespace engine
