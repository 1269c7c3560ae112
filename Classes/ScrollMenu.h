// A menu laid on a scroll view's content (the lobby carousel, the shop's room list): it takes a touch only
// inside the view's visible rectangle, lets the same touch reach the scroll view, and presses nothing when
// the finger travelled more than 20 units, so a swipe scrolls instead of pressing.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/Menu.h"

class ScrollMenu : public engine::Menu {
public:
    // A finger that ends further than this from where it began (on either axis) is a swipe, not a press.
    static constexpr float kTapSlop = 20.0f;

    // ScrollMenu::create(origin, size, item1, item2, ..., nullptr)
    template <class... Items>
        requires(engine::detail::MenuItemArg<Items> && ...)
    static ScrollMenu* create(const engine::Vec2& origin, const engine::Size& viewSize, engine::MenuItem* first,
                              Items... rest)
    {
        return createWithArray(origin, viewSize, engine::detail::collectMenuItems(first, rest...));
    }
    static ScrollMenu* createWithItems(const engine::Vec2& origin, const engine::Size& viewSize,
                                       engine::MenuItem* first, const std::vector<engine::MenuItem*>& more);
    static ScrollMenu* createWithArray(const engine::Vec2& origin, const engine::Size& viewSize,
                                       const std::vector<engine::MenuItem*>& items);
    // No items yet; the caller adds its buttons.
    static ScrollMenu* nullcreate(const engine::Vec2& origin, const engine::Size& viewSize);

    // The scroll view's visible area in world coordinates; an empty size leaves the menu deaf to touches.
    void setScrollView(const engine::Vec2& origin, const engine::Size& viewSize);
    bool isTouchInside(const engine::Touch* touch) const;
    const engine::Rect& getVisibleRect() const { return visibleRect; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    ScrollMenu() = default;
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

private:
    engine::Vec2 touchBeganAt;
    engine::Vec2 touchEndedAt;
    engine::Rect visibleRect;
};
