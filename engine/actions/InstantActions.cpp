// Call-back, visibility, placement and remove-self actions.
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Returns the concrete type, so each create() can hand back its own class in one line. The caller
// does not own the result and must retain it, or give it to something that does, to keep it.
template <class T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

} // namespace

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new CallFunc();
    action->_function = function;
    return autoreleased(action);
}

// Works without a target, and an empty function makes it do nothing.
void CallFunc::update(float t)
{
    (void)t;
    if (_function) {
        // A copy: the call may stop this action, or free whatever owns the original function object.
        auto function = _function;
        // No member is read after this call, since the function may have led to this action being
        // stopped or released.
        function();
    }
}

CallFunc* CallFunc::clone() const
{
    return create(_function);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    auto* action = new CallFuncN();
    action->_function = function;
    return autoreleased(action);
}

// Unlike CallFunc it needs a target as well, and skips the call without one. The function is
// copied first for the same reason as there.
void CallFuncN::update(float t)
{
    (void)t;
    if (_function && _target) {
        auto function = _function;
        function(_target);
    }
}

CallFuncN* CallFuncN::clone() const
{
    return create(_function);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return autoreleased(action);
}

// Removing the node may stop this very action, so nothing is read from it afterwards.
void RemoveSelf::update(float t)
{
    (void)t;
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(_cleanup);
}

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float t)
{
    (void)t;
    if (_target)
        _target->setVisible(true);
}

Show* Show::clone() const
{
    return create();
}

// The reverse hides the node whatever its state was before: one that was already visible when Show
// ran ends up hidden.
ActionInstant* Show::reverse() const
{
    return Hide::create();
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float t)
{
    (void)t;
    if (_target)
        _target->setVisible(false);
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility());
}

// Depends on the state at the moment it runs, so two in a row leave the node as it was.
void ToggleVisibility::update(float t)
{
    (void)t;
    if (_target)
        _target->setVisible(!_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

Place* Place::create(const Vec2& position)
{
    auto* action = new Place();
    action->_position = position;
    return autoreleased(action);
}

// Jumps straight to the position. A MoveBy running on the same node takes the jump for an outside
// move and carries on from the new place: moved from x = 125 to 300, it continues from 300.
void Place::update(float t)
{
    (void)t;
    if (_target)
        _target->setPosition(_position);
}

Place* Place::clone() const
{
    return create(_position);
}

FlipX* FlipX::create(bool flipped)
{
    auto* action = new FlipX();
    action->_flipped = flipped;
    return autoreleased(action);
}

// The cast gives null both for a missing target and for a node that is not a sprite; either way
// nothing happens and nothing is logged.
void FlipX::update(float t)
{
    (void)t;
    if (auto* sprite = dynamic_cast<Sprite*>(_target))
        sprite->setFlippedX(_flipped);
}

FlipX* FlipX::clone() const
{
    return create(_flipped);
}

// Sets the opposite flag, not the one the sprite had before: the reverse of create(true) unflips a
// sprite even if it was flipped to begin with.
FlipX* FlipX::reverse() const
{
    return create(!_flipped);
}

FlipY* FlipY::create(bool flipped)
{
    auto* action = new FlipY();
    action->_flipped = flipped;
    return autoreleased(action);
}

// Same rule as FlipX: anything but a sprite is passed over silently.
void FlipY::update(float t)
{
    (void)t;
    if (auto* sprite = dynamic_cast<Sprite*>(_target))
        sprite->setFlippedY(_flipped);
}

FlipY* FlipY::clone() const
{
    return create(_flipped);
}

// Inverts the stored flag without looking at the sprite, so reversing twice gives an action equal
// to this one.
FlipY* FlipY::reverse() const
{
    return create(!_flipped);
}

} // namespace engine
