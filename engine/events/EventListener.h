// Listeners: what a node or the game registers with the dispatcher to hear touches, keys, the accelerometer
// and custom events. The dispatcher retains a registered listener until it is removed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, ACCELERATION, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Paused with its node: it hears nothing while the node is off the running scene.
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // The node of a scene-graph listener; null for fixed priority.
    Node* getAssociatedNode() const { return _node; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

    // A new, unregistered, autoreleased listener with the same callbacks and settings.
    virtual EventListener* clone() = 0;
    // Whether the listener has what it needs to be registered (a touch listener needs onTouchBegan).
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    // Returning true claims the touch: only claiming listeners hear its moves and its end.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from every listener after it.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

    EventListenerTouchOneByOne* clone() override;
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // A listener that hands each phase of a touch to one object's member functions (cancelled is optional: a
    // listener without it ignores a cancelled touch). The object must outlive the listener or call
    // `disconnect` first.
    template <class Handler>
    static EventListenerTouchOneByOne*
    forHandler(Handler* handler, bool swallow, bool (Handler::*began)(Touch*, Event*),
               void (Handler::*moved)(Touch*, Event*), void (Handler::*ended)(Touch*, Event*),
               void (Handler::*cancelled)(Touch*, Event*) = nullptr)
    {
        EventListenerTouchOneByOne* l = create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [handler, began](Touch* t, Event* e) { return (handler->*began)(t, e); };
        l->onTouchMoved = [handler, moved](Touch* t, Event* e) { (handler->*moved)(t, e); };
        l->onTouchEnded = [handler, ended](Touch* t, Event* e) { (handler->*ended)(t, e); };
        if (cancelled) l->onTouchCancelled = [handler, cancelled](Touch* t, Event* e) { (handler->*cancelled)(t, e); };
        return l;
    }
    // Drops every callback, so a dispatcher that holds the listener a little longer reaches nothing.
    void disconnect()
    {
        onTouchBegan = nullptr;
        onTouchMoved = nullptr;
        onTouchEnded = nullptr;
        onTouchCancelled = nullptr;
    }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool _swallowTouches = false;
    std::vector<Touch*> _claimedTouches;  // not retained: the dispatcher owns touches and clears claims first
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard* clone() override;
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerAcceleration : public EventListener {
public:
    using Callback = std::function<void(Acceleration*, Event*)>;
    static EventListenerAcceleration* create(const Callback& callback);

    Callback onAccelerationEvent;

    EventListenerAcceleration* clone() override;
    bool checkAvailable() const override { return static_cast<bool>(onAccelerationEvent); }

private:
    EventListenerAcceleration() : EventListener(Type::ACCELERATION) {}
};

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;
    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    const std::string& getEventName() const { return _eventName; }
    Callback onCustomEvent;

    EventListenerCustom* clone() override;
    bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    std::string _eventName;
};

} // namespace engine
