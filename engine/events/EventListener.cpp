/*
 * Makes and copies the four kinds of listener. Each one is handed to the autorelease pool before
 * it is returned, so a caller that neither registers nor retains it does not have to free it.
 * Registering with a dispatcher adds the reference that keeps it alive.
 */
#include "engine/events/EventListener.h"

namespace engine {

namespace {
template <class T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}
} // namespace

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return autoreleased(new EventListenerTouchOneByOne());
}

// The copy starts unregistered, with no node and no claims, so it hears nothing of touches the
// original is following. Callbacks are copied with their captures: a copy of a forHandler listener
// calls the same handler, and disconnect on one does not silence the other.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone()
{
    auto* copy = new EventListenerTouchOneByOne();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    return autoreleased(copy);
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return autoreleased(new EventListenerKeyboard());
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    auto* copy = new EventListenerKeyboard();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return autoreleased(copy);
}

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback)
{
    auto* listener = new EventListenerAcceleration();
    listener->onAccelerationEvent = callback;
    return autoreleased(listener);
}

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    return create(onAccelerationEvent);
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback)
{
    auto* listener = new EventListenerCustom();
    // Set only here, as the class has no setter; orderedListeners compares this name with the
    // event's.
    listener->_eventName = eventName;
    listener->onCustomEvent = callback;
    return autoreleased(listener);
}

EventListenerCustom* EventListenerCustom::clone()
{
    return create(_eventName, onCustomEvent);
}

} // namespace engine
