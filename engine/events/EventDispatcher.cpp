/*
 * Registers input and custom-event listeners, works out who hears an event, and calls them in
 * order. Platform input enters through the handle functions, is shown to the observer, and becomes
 * an event on the stack that goes through dispatchEvent, orderedListeners and deliver. Dispatches
 * can nest, and a shared depth counter tells the other methods whether one is running. While it is
 * above zero, new listeners wait in a second list and removed ones are only marked, so pointers
 * held by a delivery stay valid. The outermost dispatch applies both kinds of change when it ends.
 * Touches also carry claims from their began to their end.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace engine {

namespace {

const char* typeName(EventListener::Type type)
{
    switch (type) {
    case EventListener::Type::TOUCH_ONE_BY_ONE: return "touch";
    case EventListener::Type::KEYBOARD: return "keyboard";
    case EventListener::Type::ACCELERATION: return "acceleration";
    case EventListener::Type::CUSTOM: return "custom";
    }
    // Reached only by a value outside the enum, so the log calls still get a printable string.
    return "?";
}

// Keeps the dispatch depth right however a delivery returns.
struct DispatchScope {
    // The constructor raises the depth but the destructor only calls onEnd, so the callback must
    // lower it again; endDispatch does.
    int& depth;
    std::function<void()> onEnd;
    DispatchScope(int& d, std::function<void()> end) : depth(d), onEnd(std::move(end)) { ++depth; }
    ~DispatchScope() { onEnd(); }
};

} // namespace

EventDispatcher::~EventDispatcher()
{
    // Both lists are emptied and every listener is marked unregistered before the first release. A
    // release may destroy a listener and whatever its callbacks own, and if that calls back into
    // removeEventListener, it finds nothing to remove and returns.
    std::vector<EventListener*> all;
    all.swap(_listeners);
    all.insert(all.end(), _toAdd.begin(), _toAdd.end());
    _toAdd.clear();
    for (EventListener* listener : all) {
        listener->_registered = false;
        listener->_node = nullptr;
        if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
    for (EventListener* listener : all) listener->release();
}

// --- registration ---

void EventDispatcher::addListener(EventListener* listener)
{
    // This retain is paired with one release, made in removeEventListener, endDispatch or the
    // destructor.
    listener->retain();
    listener->_registered = true;
    // orderedListeners reads only _listeners, so a listener added inside a callback hears nothing
    // until the outermost dispatch has ended, not even the remaining touches of the same event.
    if (_dispatchDepth > 0) _toAdd.push_back(listener);
    else _listeners.push_back(listener);
}

bool EventDispatcher::canRegister(const EventListener* listener) const
{
    // A second registration would overwrite the node and priority of the first and put the same
    // pointer in the lists twice.
    if (listener->_registered) {
        logAt(LogLevel::Error, "EventDispatcher: %s listener is already registered", typeName(listener->_type));
        return false;
    }
    if (!listener->checkAvailable()) {
        logAt(LogLevel::Error, "EventDispatcher: %s listener has no callback, not registered",
              typeName(listener->_type));
        return false;
    }
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        logAt(LogLevel::Error, "EventDispatcher: scene-graph listener needs a listener and a node");
        return;
    }
    if (!canRegister(listener)) return;
    listener->_node = node;
    // Priority 0 is what makes orderedListeners put this listener in the scene-graph group.
    listener->_fixedPriority = 0;
    // A listener on a node that is not running yet starts paused and needs
    // resumeEventListenersForTarget before it hears anything. Without a tree it starts unpaused,
    // but orderedListeners then finds no rank for its node and leaves it out.
    listener->_paused = _tree ? !_tree->isRunning(node) : false;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener) {
        logAt(LogLevel::Error, "EventDispatcher: null listener");
        return;
    }
    // Zero is refused because orderedListeners would take the listener for a scene-graph one and
    // look up its null node.
    if (priority == 0) {
        logAt(LogLevel::Error, "EventDispatcher: fixed priority 0 is the scene graph's, %s listener not registered",
              typeName(listener->_type));
        return;
    }
    if (!canRegister(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    // Registration is refused when the callback is empty. The listener is then held only by the
    // autorelease pool, so the caller gets null instead of a pointer that would soon dangle.
    return listener->isRegistered() ? listener : nullptr;
}

// Ends the registration without touching the lists or the reference count, which stay with the
// caller. Claims are cleared here, so a touch listener removed in mid-touch does not hear the rest
// of that touch.
void EventDispatcher::unregister(EventListener* listener)
{
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    // A listener still waiting in _toAdd can be erased and released at once, even during a
    // dispatch, because deliveries are built from _listeners alone.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        unregister(listener);
        listener->release();
        return;
    }
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;  // registered with another dispatcher
    unregister(listener);
    if (_dispatchDepth > 0) {
        // Still referenced by the delivery in progress; it is skipped from now on and released afterwards.
        _needsPurge = true;
    } else {
        _listeners.erase(it);
        listener->release();
    }
}

// Applies fn to the listeners of the target and, if recursive, of its whole subtree, parents
// before children. Matches are collected first because fn may be removeEventListener, which erases
// from the lists being scanned. Without a tree the recursion stops at the target itself.
template <class F>
void EventDispatcher::forTargets(Node* target, bool recursive, const F& fn)
{
    if (!target) return;
    std::vector<EventListener*> matching;
    for (EventListener* l : _listeners)
        if (l->_registered && l->_node == target) matching.push_back(l);
    for (EventListener* l : _toAdd)
        if (l->_registered && l->_node == target) matching.push_back(l);
    for (EventListener* l : matching) fn(l);
    if (recursive && _tree)
        for (Node* child : _tree->childrenOf(target)) forTargets(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    forTargets(target, recursive, [this](EventListener* l) { removeEventListener(l); });
}

// Only sets a flag, which deliver reads before each call, so a pause made inside a callback
// already silences listeners later in the same delivery.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    forTargets(target, recursive, [](EventListener* l) { l->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    forTargets(target, recursive, [](EventListener* l) { l->_paused = false; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    // Collected before removing, since removeEventListener changes both lists.
    std::vector<EventListener*> matching;
    for (const auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list)
            if (l->_registered && l->_type == EventListener::Type::CUSTOM &&
                static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
                matching.push_back(l);
    for (EventListener* l : matching) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all;
    for (const auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list)
            if (l->_registered) all.push_back(l);
    for (EventListener* l : all) removeEventListener(l);
}

size_t EventDispatcher::getListenerCount() const
{
    // Listeners removed during a dispatch stay in _listeners until it ends, so the flag is counted
    // and not the list size: with 5 listeners and one removed by a callback, this answers 4
    // straight away.
    size_t count = 0;
    for (const auto* list : {&_listeners, &_toAdd})
        for (const EventListener* l : *list)
            if (l->_registered) ++count;
    return count;
}

// Runs at the end of each dispatch, but does its work only for the outermost one: a dispatch made
// inside a callback takes the depth from 2 to 1 and returns, because the outer delivery still
// holds pointers to removed listeners.
void EventDispatcher::endDispatch()
{
    if (--_dispatchDepth > 0) return;
    std::vector<EventListener*> dropped;
    if (_needsPurge) {
        _needsPurge = false;
        // A stable partition keeps the survivors in registration order, which breaks ties between
        // equal priorities and between listeners of one node.
        auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                          [](const EventListener* l) { return l->_registered; });
        dropped.assign(keep, _listeners.end());
        _listeners.erase(keep, _listeners.end());
    }
    _listeners.insert(_listeners.end(), _toAdd.begin(), _toAdd.end());
    _toAdd.clear();
    // Released last: a listener's callbacks may own objects whose destruction calls back in here.
    for (EventListener* l : dropped) l->release();
}

// --- delivery ---

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, const std::string* customName)
{
    // Builds the order from three groups. Fixed priorities 2, -1 and -5 with scene nodes numbered
    // 3 and 7 are heard as -5, -1, node 7, node 3, 2.
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : _listeners) {
        if (!l->_registered || l->_type != type) continue;
        // The cast relies on customName being given only together with the CUSTOM type, as
        // dispatchEvent does.
        if (customName && static_cast<EventListenerCustom*>(l)->getEventName() != *customName) continue;
        if (l->_fixedPriority < 0) below.push_back(l);
        else if (l->_fixedPriority > 0) above.push_back(l);
        else graph.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // The sorts are stable, so listeners of equal priority are heard in the order they were
    // registered.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!graph.empty()) {
        // Only nodes of the running scene can hear events; the others are dropped here.
        std::unordered_map<const Node*, unsigned> order;
        // The numbering is asked for anew on each call, so changes in the tree count from the next
        // event or touch on. It is skipped when no scene-graph listener matches.
        if (_tree) _tree->numberInDrawOrder(order);
        std::vector<std::pair<unsigned, EventListener*>> ranked;
        for (EventListener* l : graph) {
            auto it = order.find(l->_node);
            if (it != order.end()) ranked.emplace_back(it->second, l);
        }
        // Front-most first; listeners of one node in the order they were added.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        graph.clear();
        for (const auto& r : ranked) graph.push_back(r.second);
    }

    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

// Works on a list of its own, so changes to _listeners do not disturb the loop; the listeners in
// it stay alive because their release waits for endDispatch.
void EventDispatcher::deliver(Event* event, const std::vector<EventListener*>& listeners,
                              const std::function<bool(EventListener*)>& fn)
{
    for (EventListener* l : listeners) {
        // Checked at each step: an earlier callback may have removed, paused or disabled this one.
        if (!l->_registered || !l->_enabled || l->_paused) continue;
        event->_currentTarget = l->_node;
        bool swallowed = fn(l);
        event->_currentTarget = nullptr;
        // A swallow ends only this call of deliver, so other touches of the same event still go
        // out. A stopped event stays stopped, and dispatchTouchEvent checks for that before each
        // touch.
        if (swallowed || event->isStopped()) break;
    }
}

// Callbacks are copied before they are called: a callback may free the object that owns its listener, and
// that owner may clear the listener's callbacks while the call is still running.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (!event) return;
    // Opened before any listener is looked up, so changes made by callbacks are put off from the
    // first call on.
    DispatchScope scope(_dispatchDepth, [this] { endDispatch(); });
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD: {
        auto* key = static_cast<EventKeyboard*>(event);
        deliver(event, orderedListeners(EventListener::Type::KEYBOARD, nullptr), [key](EventListener* l) {
            auto* kl = static_cast<EventListenerKeyboard*>(l);
            auto callback = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
            if (callback) callback(key->getKeyCode(), key);
            // Keys are not swallowed by a listener; to keep one from later listeners a callback
            // calls stopPropagation. The same goes for acceleration and custom events.
            return false;
        });
        break;
    }
    case Event::Type::ACCELERATION: {
        auto* accEvent = static_cast<EventAcceleration*>(event);
        deliver(event, orderedListeners(EventListener::Type::ACCELERATION, nullptr), [accEvent](EventListener* l) {
            auto* al = static_cast<EventListenerAcceleration*>(l);
            Acceleration reading = accEvent->getAcceleration();  // each listener gets the reading untouched
            if (auto callback = al->onAccelerationEvent) callback(&reading, accEvent);
            return false;
        });
        break;
    }
    case Event::Type::CUSTOM: {
        auto* custom = static_cast<EventCustom*>(event);
        deliver(event, orderedListeners(EventListener::Type::CUSTOM, &custom->getEventName()),
                [custom](EventListener* l) {
                    auto* cl = static_cast<EventListenerCustom*>(l);
                    if (auto callback = cl->onCustomEvent) callback(custom);
                    return false;
                });
        break;
    }
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    const EventTouch::EventCode code = event->getEventCode();
    for (Touch* touch : event->getTouches()) {
        if (event->isStopped()) break;
        // Ordered again for each touch, because callbacks for the previous touch may have changed
        // the tree or removed listeners.
        std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
        if (code == EventTouch::EventCode::BEGAN) {
            deliver(event, listeners, [touch, event](EventListener* l) {
                auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
                auto began = tl->onTouchBegan;
                if (!began) return false;
                bool claimed = began(touch, event);
                // A listener that removed itself while beginning claims nothing.
                if (!claimed || !tl->_registered) return false;
                // The claim is what lets this listener hear later phases. A listener that does not
                // swallow can claim too, so several may follow one touch.
                tl->_claimedTouches.push_back(touch);
                return tl->_swallowTouches;
            });
            continue;
        }
        deliver(event, listeners, [touch, event, code](EventListener* l) {
            auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
            auto it = std::find(tl->_claimedTouches.begin(), tl->_claimedTouches.end(), touch);
            if (it == tl->_claimedTouches.end()) return false;
            std::function<void(Touch*, Event*)> callback = tl->onTouchMoved;
            if (code != EventTouch::EventCode::MOVED) {
                // Erased before the callback runs: the callback may remove the listener, which
                // clears the claims and would leave the iterator invalid.
                tl->_claimedTouches.erase(it);
                callback = code == EventTouch::EventCode::ENDED ? tl->onTouchEnded : tl->onTouchCancelled;
            }
            if (callback) callback(touch, event);
            // A listener that removed itself in the callback no longer swallows, so others that
            // claimed the touch still hear this phase.
            return tl->_registered && tl->_swallowTouches;
        });
    }
}

// --- platform entry points ---

void EventDispatcher::forgetTouch(Touch* touch)
{
    // Claims can outlast the end of a touch, for example when the listener was paused or an
    // earlier one stopped the event. They are raw pointers, so they are dropped here before the
    // touch can be freed.
    for (const auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list) {
            if (l->_type != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
            auto& claims = static_cast<EventListenerTouchOneByOne*>(l)->_claimedTouches;
            claims.erase(std::remove(claims.begin(), claims.end(), touch), claims.end());
        }
    auto it = _touches.find(touch->getID());
    // A callback may have begun a new touch with the same id during the dispatch. Comparing the
    // pointer keeps that newer touch in the map.
    if (it != _touches.end() && it->second.get() == touch) _touches.erase(it);
}

void EventDispatcher::handleTouch(EventTouch::EventCode code, int id, const Vec2& location)
{
    // Told before the lookup result is checked, so the observer also sees moves and ends that are
    // dropped below.
    if (_observer) _observer->onTouch(code, id, location);
    auto found = _touches.find(id);
    if (code == EventTouch::EventCode::BEGAN) {
        // A began for a finger we still track means its end was lost: cancel the old touch first.
        if (found != _touches.end()) handleTouch(EventTouch::EventCode::CANCELLED, id, found->second->getLocation());
        auto* raw = new Touch();
        RefPtr<Touch> touch(raw);
        raw->release();
        touch->setTouchInfo(id, location);
        // Stored before the dispatch, so a callback that feeds in more input for this id finds the
        // touch. The entry is looked up afresh because the cancel above may have erased the one
        // found points to.
        _touches[id] = touch;
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({touch.get()});
        dispatchEvent(&event);
        return;
    }
    if (found == _touches.end()) return;  // moves and ends of a touch that never began are noise
    // A reference of its own keeps the touch alive to the last line, even if a callback leads to
    // its map entry being erased.
    RefPtr<Touch> touch = found->second;
    // A cancel is not a movement (the platform often cannot say where the finger went): it keeps the last point.
    if (code != EventTouch::EventCode::CANCELLED) touch->moveTo(location);
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touch.get()});
    dispatchEvent(&event);
    // Comes after the dispatch, since listeners are matched to the touch by the claims this
    // clears.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) forgetTouch(touch.get());
}

void EventDispatcher::handleKey(EventKeyboard::KeyCode code, bool pressed)
{
    if (_observer) _observer->onKey(code, pressed);
    // The event lives on the stack for this one dispatch, so a listener must not keep the pointer
    // it is given.
    EventKeyboard event(code, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::handleAcceleration(const Acceleration& acc)
{
    if (_observer) _observer->onAcceleration(acc);
    EventAcceleration event(acc);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData)
{
    EventCustom event(name);
    // The pointer is passed on as it is. Delivery finishes before this returns, so data on the
    // caller's stack is fine as long as no listener keeps it.
    event.setUserData(userData);
    dispatchEvent(&event);
}

} // namespace engine
