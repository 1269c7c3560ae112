// The one dispatcher of the running game: it orders listeners (fixed priority below 0, then scene-graph
// listeners front-most first, then fixed priority above 0), tracks which listener claimed each touch, and lets
// callbacks add or remove listeners while an event is being delivered (changes wait for the dispatch to end).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;
class Touch;

// Sees every touch, key and acceleration handed to the dispatcher by the platform, before it is delivered.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void onTouch(EventTouch::EventCode code, int id, const Vec2& location) = 0;
    virtual void onKey(EventKeyboard::KeyCode code, bool pressed) = 0;
    virtual void onAcceleration(const Acceleration& acc) = 0;
};

// The node tree as the dispatcher sees it, given by whoever runs the scene: whether a node runs, its children,
// and the running tree numbered in drawing order (the last drawn is front-most; a node left unnumbered is off
// the running tree and hears nothing).
class ListenerTree {
public:
    virtual ~ListenerTree() = default;
    virtual bool isRunning(const Node* node) const = 0;
    virtual std::vector<Node*> childrenOf(const Node* node) const = 0;
    virtual void numberInDrawOrder(std::unordered_map<const Node*, unsigned>& order) const = 0;
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Binds the listener to the node: it is heard in the node's scene-graph order, paused while the node is not
    // running, and removed when the node is cleaned up. The dispatcher retains it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that rank belongs to the scene graph); lower is heard first.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A fixed-priority (1) listener for a custom event by name; returns it for later removal.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // --- platform entry points (locations in design units; a cancel keeps the touch's last location) ---
    void handleTouch(EventTouch::EventCode code, int id, const Vec2& location);
    void handleKey(EventKeyboard::KeyCode code, bool pressed);
    void handleAcceleration(const Acceleration& acc);
    // One observer (or none); the caller keeps it alive while set.
    void setInputObserver(InputObserver* observer) { _observer = observer; }
    // The tree scene-graph listeners live in (none: they hear nothing); the caller keeps it alive while set.
    void setListenerTree(const ListenerTree* tree) { _tree = tree; }

    // Touches between began and ended/cancelled.
    size_t getActiveTouchCount() const { return _touches.size(); }
    // Registered listeners, those waiting for a dispatch to end included.
    size_t getListenerCount() const;

private:
    void addListener(EventListener* listener);
    // Logs why and refuses a listener that is registered already or has no callback.
    bool canRegister(const EventListener* listener) const;
    // The listeners that hear an event of this kind, in delivery order.
    std::vector<EventListener*> orderedListeners(EventListener::Type type, const std::string* customName);
    // Calls fn for each listener in order until the event is stopped or fn returns true (swallowed).
    void deliver(Event* event, const std::vector<EventListener*>& listeners,
                 const std::function<bool(EventListener*)>& fn);
    void dispatchTouchEvent(EventTouch* event);
    void forgetTouch(Touch* touch);
    void unregister(EventListener* listener);
    void endDispatch();
    template <class F> void forTargets(Node* target, bool recursive, const F& fn);

    std::vector<EventListener*> _listeners;  // retained
    std::vector<EventListener*> _toAdd;      // retained; registered during a dispatch
    int _dispatchDepth = 0;
    bool _needsPurge = false;
    std::map<int, RefPtr<Touch>> _touches;
    InputObserver* _observer = nullptr;
    const ListenerTree* _tree = nullptr;
};

} // namespace engine
