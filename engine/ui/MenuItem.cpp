/*
 * Implements touchable buttons as scene nodes, from a bare item holding a callback to picture
 * buttons and a toggle. Creation runs through a chain of init methods, each calling its base
 * first, so the enabled and selected flags are set before pictures or sub-items are attached.
 * Pressing, releasing and enabling only change those flags; the picture button then recomputes
 * which child is visible, and the toggle passes the change on to its sub-items. Activation ends in
 * the stored callback, which receives the item itself.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Create.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- MenuItem ---

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(const Callback& callback)
{
    // The engine:: qualifier is needed: inside the class, a plain create would find the member
    // overloads instead of the shared helper.
    return engine::create(new MenuItem(), &MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    // A menu fading in or tinted fades and tints its buttons with it.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate()
{
    // Calling an empty std::function throws, so an item without a callback must stop here.
    if (!_enabled || !_callback) return;
    // The callback may remove this item (a popup closing itself): keep it alive until the call returns.
    RefPtr<MenuItem> keep(this);
    // Run a copy: the callback may call setCallback on this item, which would otherwise replace
    // the function while it is executing.
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

Rect MenuItem::rect() const
{
    // With position (100, 50), size 40 x 20 and the default centre anchor, the origin is (100 -
    // 20, 50 - 10) = (80, 40).
    return Rect(_position.x - _contentSize.width * _anchorPoint.x, _position.y - _contentSize.height * _anchorPoint.y,
                _contentSize.width, _contentSize.height);
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, Callback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const Callback& callback)
{
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const Callback& callback)
{
    return engine::create(new MenuItemSprite(), &MenuItemSprite::initWithNormalSprite,
                          normalSprite, selectedSprite, disabledSprite, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const Callback& callback)
{
    if (!MenuItem::initWithCallback(callback)) return false;
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    return true;
}

// The slot is a reference to one of the three picture fields, so the same steps serve them all. A
// null image empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, bool isNormal)
{
    // Without this, setting the current picture again would add it a second time and then remove
    // it. At init, a null picture meets a null slot and also stops here.
    if (slot == image) return;
    if (image) {
        addChild(image, 0);
        // Pictures sit on the item's own rectangle, whatever the item's anchor.
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
    // Clearing the normal picture leaves the content size as it was.
    if (isNormal && image) setContentSize(image->getContentSize());
    // The new picture may not suit the current state, for example a pressed picture on an item at
    // rest, so visibility is worked out again.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) { replaceImage(_normalImage, image, true); }

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image, false); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image, false); }

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Being disabled outranks being pressed. A disabled item that is still selected but has no
// disabled picture shows the normal one, not the pressed one.
void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = _normalImage;
    if (!_enabled && _disabledImage) shown = _disabledImage;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normalImage, _selectedImage, _disabledImage})
        if (image) image->setVisible(image == shown);
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create() { return create("", "", "", Callback()); }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage)
{
    return create(normalImage, selectedImage, "", Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, Callback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback)
{
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback)
{
    return engine::create(new MenuItemImage(), &MenuItemImage::initWithNormalImage,
                          normalImage, selectedImage, disabledImage, callback);
}

namespace {
// An empty name means "no such picture" and is not an error; a missing file is logged by the sprite loader.
Node* loadPicture(const std::string& path) { return path.empty() ? nullptr : Sprite::create(path); }
} // namespace

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback)
{
    return initWithNormalSprite(loadPicture(normalImage), loadPicture(selectedImage), loadPicture(disabledImage),
                                callback);
}

void MenuItemImage::setNormalImageFile(const std::string& path)
{
    // An empty path also yields null and changes nothing, so clearing a picture takes
    // setNormalImage(nullptr).
    if (Node* picture = loadPicture(path)) setNormalImage(picture);
}

void MenuItemImage::setSelectedImageFile(const std::string& path)
{
    if (Node* picture = loadPicture(path)) setSelectedImage(picture);
}

void MenuItemImage::setDisabledImageFile(const std::string& path)
{
    if (Node* picture = loadPicture(path)) setDisabledImage(picture);
}

// --- MenuItemToggle ---

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items)
{
    return engine::create(new MenuItemToggle(), &MenuItemToggle::initWithCallback, callback, items);
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item)
{
    return createWithCallback(Callback(), item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : _subItems) item->release();
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items)
{
    // The base version is named explicitly because this class's two-argument initWithCallback
    // hides it.
    if (!MenuItem::initWithCallback(callback)) return false;
    // The first sub-item added is shown.
    for (MenuItem* item : items)
        if (item) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    // Only the shown sub-item is a child of the toggle, so this reference keeps the hidden ones
    // alive. The destructor releases it.
    item->retain();
    _subItems.push_back(item);
    if (!_shownItem) setSelectedIndex(static_cast<unsigned>(_subItems.size() - 1));
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index)
{
    if (index >= _subItems.size()) return;
    MenuItem* item = _subItems[index];
    // Stored before the comparison below, so the index still advances when the same item sits at
    // two places in the list.
    _selectedIndex = index;
    if (item == _shownItem) return;
    // No cleanup, since this sub-item may be shown again later.
    if (_shownItem) removeChild(_shownItem, false);
    _shownItem = item;
    addChild(item, 0);
    const Size size = item->getContentSize();
    setContentSize(size);
    // An 80 x 30 sub-item goes to (40, 15), which with its default centre anchor makes it cover
    // the toggle's rectangle exactly.
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate()
{
    // The switch comes before the callback, so the callback reads the new index; it happens even
    // with no callback set. With three sub-items, index 2 moves to (2 + 1) % 3 = 0. The empty
    // check prevents a modulo by zero.
    if (_enabled && !_subItems.empty())
        setSelectedIndex(static_cast<unsigned>((_selectedIndex + 1) % _subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so whichever is shown next already has the right look.
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

} // namespace engine
