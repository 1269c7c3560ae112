// Menu buttons: the plain item, a sprite button with normal, pushed and disabled pictures, the same built from
// image files, and a toggle that cycles through sub-items. A Menu drives them from touches.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);

    // Calls the callback with this item, when enabled.
    virtual void activate();
    // The pressed look on and off; the menu calls these as the finger moves on and off the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }

    // Disabled items ignore touches (and show their disabled picture where they have one).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    void setCallback(const Callback& callback) { _callback = callback; }

    // The item's rectangle in its parent's space, from position, anchor and content size (scale and rotation
    // are not folded in; the menu's hit test works in the item's own space for those).
    Rect rect() const;

protected:
    MenuItem() = default;
    bool initWithCallback(const Callback& callback);

    bool _selected = false;
    bool _enabled = true;
    Callback _callback;
};

// A button made of nodes (usually sprites): the normal one, the one shown while pressed and the one shown while
// disabled. A missing pressed or disabled node leaves the normal one showing.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, const Callback& callback);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  const Callback& callback);

    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }
    // The item's content size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                              const Callback& callback);
    void replaceImage(Node*& slot, Node* image, bool isNormal);
    virtual void updateImagesVisibility();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

// A sprite button from image files. A picture that cannot be loaded is logged by the sprite loader; the item
// still exists (with an empty size when the normal picture is the missing one).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);

    // Changes one picture by file; a missing file keeps the old picture.
    void setNormalImageFile(const std::string& path);
    void setSelectedImageFile(const std::string& path);
    void setDisabledImageFile(const std::string& path);

protected:
    MenuItemImage() = default;
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const Callback& callback);
};

namespace detail {
// Variadic item lists end at the first null (nullptr or NULL).
template <class T>
concept MenuItemArg = std::is_convertible_v<T, MenuItem*> || std::is_null_pointer_v<T> || std::is_integral_v<T>;

template <class T>
MenuItem* asMenuItem(T arg)
{
    if constexpr (std::is_convertible_v<T, MenuItem*> && !std::is_null_pointer_v<T>) return arg;
    else return nullptr;
}

template <class... Args>
std::vector<MenuItem*> collectMenuItems(Args... args)
{
    std::vector<MenuItem*> items;
    bool ended = false;
    auto take = [&](MenuItem* item) {
        if (!item) ended = true;
        if (!ended) items.push_back(item);
    };
    (take(asMenuItem(args)), ...);
    return items;
}
} // namespace detail

// Shows one of its sub-items at a time; each activation moves to the next (wrapping) and then calls back.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    // createWithCallback(callback, item1, item2, ..., nullptr)
    template <class... Items>
        requires(detail::MenuItemArg<Items> && ...)
    static MenuItemToggle* createWithCallback(const Callback& callback, MenuItem* first, Items... rest)
    {
        return createWithCallback(callback, detail::collectMenuItems(first, rest...));
    }
    static MenuItemToggle* create(MenuItem* item);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return _subItems; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;
    ~MenuItemToggle() override;
    bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);

    std::vector<MenuItem*> _subItems;  // retained
    unsigned _selectedIndex = 0;
    MenuItem* _shownItem = nullptr;    // the child currently shown
};

} // namespace engine
