// The scroll menu's touch rules on top of the engine menu.
#include "ScrollMenu.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

// Builds a menu that shares its touches with a scroll view and tells a press from a swipe. The
// factories lead to createWithArray, which sets the visible rectangle and then the items; null
// items are dropped here. A touch is taken only if it begins inside the rectangle, and its start
// is kept until the end, where the distance decides between passing the release to the engine menu
// and cancelling it.
ScrollMenu* ScrollMenu::createWithItems(const engine::Vec2& origin, const engine::Size& viewSize,
                                        engine::MenuItem* first, const std::vector<engine::MenuItem*>& more)
{
    std::vector<engine::MenuItem*> items;
    if (first) items.push_back(first);
    for (engine::MenuItem* item : more)
        if (item) items.push_back(item);
    return createWithArray(origin, viewSize, items);
}

ScrollMenu* ScrollMenu::createWithArray(const engine::Vec2& origin, const engine::Size& viewSize,
                                        const std::vector<engine::MenuItem*>& items)
{
    return engine::create(new ScrollMenu(), [&](ScrollMenu* menu) {
        menu->setScrollView(origin, viewSize);
        return menu->initWithArray(items);
    });
}

ScrollMenu* ScrollMenu::nullcreate(const engine::Vec2& origin, const engine::Size& viewSize)
{
    return createWithArray(origin, viewSize, {});
}

// A size without area is only logged and the old rectangle stays: a new menu then takes no touch,
// while one already placed keeps its earlier area.
void ScrollMenu::setScrollView(const engine::Vec2& origin, const engine::Size& viewSize)
{
    if (viewSize.width > 0 && viewSize.height > 0) {
        visibleRect = engine::Rect(origin.x, origin.y, viewSize.width, viewSize.height);
        return;
    }
    engine::logAt(engine::LogLevel::Error, "ScrollMenu::setScrollView is fail !!!");
}

bool ScrollMenu::initWithArray(const std::vector<engine::MenuItem*>& items)
{
    // The engine menu's own setup comes first, because the listener is changed right after it.
    if (!engine::Menu::initWithArray(items)) return false;
    // The scroll view underneath must hear the same touch to scroll.
    _touchListener->setSwallowTouches(false);
    return true;
}

bool ScrollMenu::isTouchInside(const engine::Touch* touch) const
{
    if (!touch || visibleRect.size.width <= 0 || visibleRect.size.height <= 0) return false;
    return visibleRect.containsPoint(touch->getLocation());
}

void ScrollMenu::onEnter() { engine::Menu::onEnter(); }

// The engine menu lets go of a press in progress, so the item leaves in its normal look.
void ScrollMenu::onExit() { engine::Menu::onExit(); }

bool ScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Items scrolled out of the view still belong to the menu, so this check is what keeps them
    // from being pressed there.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    touchBeganAt = touch->getLocation();
    return engine::Menu::onTouchBegan(touch, event);
}

void ScrollMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) { engine::Menu::onTouchMoved(touch, event); }

void ScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    touchEndedAt = touch->getLocation();
    const engine::Vec2 d = touchEndedAt - touchBeganAt;
    // Each axis is compared alone, and only start and end count: (15, 15) still presses, (21, 0)
    // cancels, exactly 20 presses, and a finger that wanders off and returns presses too.
    if (d.x > kTapSlop || d.y > kTapSlop || d.x < -kTapSlop || d.y < -kTapSlop) {
        engine::Menu::onTouchCancelled(touch, event);
        return;
    }
    engine::Menu::onTouchEnded(touch, event);
}
