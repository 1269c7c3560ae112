/*
 * Implements the scene tree: nodes own their children by reference count, and parents pass
 * life-cycle calls, colour, opacity and transforms down to them. Insertion enters a child at once
 * if the parent is running; removal runs the exit steps, then optional cleanup, then drops the
 * reference. Timers, actions and listeners live in the shared SceneContext, keyed by node, and are
 * paused and resumed as nodes exit and enter. Setters ask for a redraw only when a shown node
 * really changes, and visit() then composes transforms and draws in z order.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Redraw.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Shared by all nodes and raised on each insert or reorder, so the latest arrival sorts last among
// equal z-orders.
unsigned g_globalOrderOfArrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
const std::string kUpdateKey;  // per-frame updates live in the scheduler's update list, not as a timer
} // namespace

Node::Node() = default;

Node::~Node()
{
    // A node freed without a cleanup (never added, or removed with cleanup off) must leave nothing behind that
    // could later call into it.
    if (SceneContext* context = SceneContext::current()) {
        context->dispatcher->removeEventListenersForTarget(this);
        context->scheduler->unscheduleAllForTarget(this);
        context->scheduler->unscheduleUpdate(this);
        context->actions->removeAllActionsFromTarget(this);
    }
    for (Node* child : _children) {
        // A child retained elsewhere survives this release, so its parent pointer must be cleared
        // first or it would dangle.
        child->_parent = nullptr;
        child->release();
    }
    if (_physicsBody) {
        _physicsBody->onDetach(this);
        _physicsBody->release();
    }
}

Node* Node::create()
{
    return engine::create(new Node(), &Node::init);
}

bool Node::init() { return true; }

// --- transform ---

void Node::setPosition(const Vec2& position)
{
    if (_position == position) return;
    _position = position;
    onTransformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (_anchorPoint == anchor) return;
    _anchorPoint = anchor;
    onTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (_ignoreAnchorPointForPosition == ignore) return;
    _ignoreAnchorPointForPosition = ignore;
    onTransformChanged();
}

void Node::setContentSize(const Size& size)
{
    if (_contentSize == size) return;
    _contentSize = size;
    changed();
}

void Node::setScale(float scale) { setScale(scale, scale); }

// Calls changed(), not onTransformChanged(): an attached physics body hears of moves, anchor
// changes and rotation, but not of scale.
void Node::setScale(float scaleX, float scaleY)
{
    if (_scaleX == scaleX && _scaleY == scaleY) return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    changed();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees)
{
    if (_rotation == degrees) return;
    _rotation = degrees;
    onTransformChanged();
}

void Node::setVisible(bool visible)
{
    if (_visible == visible) return;
    _visible = visible;
    // Asks about the parent, not this node: after hiding, isShown() is already false here, and the
    // frame that removes the node from the screen would never be requested.
    if (_running && (!_parent || _parent->isShown())) redraw::mark();
}

bool Node::isShown() const
{
    if (!_running) return false;
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

void Node::changed() const
{
    if (isShown()) redraw::mark();
}

void Node::setHiddenInCaptures(bool hidden)
{
    if (_hiddenInCaptures == hidden) return;
    _hiddenInCaptures = hidden;
    changed();
}

void Node::onTransformChanged()
{
    changed();
    if (_physicsBody) _physicsBody->onNodeTransformChanged(this);
}

// Writes the fields directly because setPosition() and setRotation() would report the move back to
// the body it came from.
void Node::setPoseFromPhysics(const Vec2& position, float rotationDegrees)
{
    if (_position == position && _rotation == rotationDegrees) return;
    _position = position;
    _rotation = rotationDegrees;
    changed();
}

// Maps a point of this node into its parent's space. Example: size 100 x 50, anchor (0.5, 0.5),
// position (200, 100), scale 2, no rotation. The anchor is (50, 25) in points, so tx = 200 - 100 =
// 100 and ty = 100 - 50 = 50: the scaled node is centred on its position.
AffineTransform Node::getNodeToParentTransform() const
{
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = _position;
    // Shifts the pivot so that the unscaled, unrotated bottom-left corner lands on the position.
    // In the example above the pivot becomes (250, 125) and the corner, at scale 2, (150, 75).
    if (_ignoreAnchorPointForPosition) pos += anchor;

    // Clockwise degrees on screen are a negative angle in the y-up plane.
    float radians = -_rotation * kDegToRad;
    float cs = std::cos(radians), sn = std::sin(radians);
    AffineTransform t;
    // (a, b) is where the node's x axis points and (c, d) its y axis. At 90 degrees clockwise cs
    // is about 0 and sn about -1, so x points down.
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    // Scale and rotate about the anchor, then place the anchor at the position.
    t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left: a point passes through this node's transform first, then
    // outward to the root.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

// Conversions are computed from the current fields up the tree, not from _lastWorldTransform, so
// they hold before the first visit and right after a move.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().boundsOf(_contentSize);
}

// --- hierarchy ---

void Node::addChild(Node* child)
{
    // The null checks only keep the arguments readable; insertChild() is the one place that
    // rejects a null child.
    insertChild(child, child ? child->_localZOrder : 0, child ? child->_tag : -1, child ? child->_name : "");
}
void Node::addChild(Node* child, int localZOrder)
{
    insertChild(child, localZOrder, child ? child->_tag : -1, child ? child->_name : "");
}
void Node::addChild(Node* child, int localZOrder, int tag)
{
    insertChild(child, localZOrder, tag, child ? child->_name : "");
}
void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    insertChild(child, localZOrder, child ? child->_tag : -1, name);
}

// Every addChild() overload ends here. A null child or one that already has a parent stops a debug
// build at the asserts; with asserts compiled out the call does nothing.
void Node::insertChild(Node* child, int z, int tag, const std::string& name)
{
    assert(child && "addChild: the child is null");
    assert(child->_parent == nullptr && "addChild: the child already has a parent");
    if (!child || child->_parent) return;
    child->retain();
    child->_parent = this;
    child->_localZOrder = z;
    child->_tag = tag;
    child->_name = name;
    child->_orderOfArrival = g_globalOrderOfArrival++;
    _children.push_back(child);
    childrenChanged();
    // The displayed values depend on the parent, so they are recomputed for the new one; 255 and
    // white are the neutral values when it does not cascade.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    // The parent is already on stage, so the child gets both enter calls now, with no transition
    // to wait for.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    // Must follow onEnter(): that sets _running, without which changed() sees the child as not
    // shown.
    child->changed();
}

// Searches direct children only and returns the first match. Untagged nodes hold -1, so looking
// for -1 finds one of those.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // Null when the topmost node is not a Scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// The parent's reference may be the last one, so this node may be destroyed by the time the call
// returns.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Reads the list afresh on each turn, so exit handlers may remove other children meanwhile; taking
// the last one keeps the erase cheap.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!_children.empty()) detachChild(_children.back(), cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Keep the child alive until it has fully left: its exit handlers may touch it.
    child->retain();
    // Read before the exit calls, since onExit() clears _running and the child would then no
    // longer count as shown.
    const bool shown = child->isShown();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched only now because the handlers above may have changed the list. If one of them
    // already removed this child, the parent's reference is gone too and must not be released
    // twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        if (shown) redraw::mark();
        child->release();
    }
    // Balances the retain at the top; the child may be destroyed here.
    child->release();
}

// A new arrival number is given even if z stays the same, so the child moves in front of its
// equals: with A and B both at 0, reorderChild(A, 0) draws A over B.
void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_globalOrderOfArrival++;
    childrenChanged();
    child->changed();
}

// Without a parent the value is only stored; addChild(child) uses it later.
void Node::setLocalZOrder(int z)
{
    if (_parent) _parent->reorderChild(this, z);
    else _localZOrder = z;
}

// Sorting waits until it is needed, so many inserts cost one sort. Between an insert and this call
// the list is in no guaranteed z order.
void Node::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// --- colour and opacity ---

// The displayed values always follow the real ones and the parent's (every change passes them down), so a set
// of the value already held changes nothing on screen.
void Node::setColor(const Color3B& color)
{
    if (_realColor == color) return;
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity)
{
    if (_realOpacity == opacity) return;
    _realOpacity = opacity;
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

// Recomputes this node and its whole subtree. The product is an int, so it cannot overflow a byte
// before the division: 128 under a parent at 128 gives 16384 / 255, cut to 64.
void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    uint8_t displayed = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (displayed != _displayedOpacity) changed();
    _displayedOpacity = displayed;
    // Goes on even if this node's own value did not change, because setCascadeOpacityEnabled()
    // relies on it: switching the flag alters what the children receive, not this node.
    for (Node* child : _children) child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
}

// The same rule as for opacity, per channel; a white parent leaves the colour as it is.
void Node::updateDisplayedColor(const Color3B& parentColor)
{
    Color3B displayed(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                      static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                      static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (!(displayed == _displayedColor)) changed();
    _displayedColor = displayed;
    for (Node* child : _children) child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    _cascadeOpacity = enabled;
    updateDisplayedOpacity((_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    _cascadeColor = enabled;
    updateDisplayedColor((_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::white());
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    assert(action && "runAction: the action is null");
    if (!action) return nullptr;
    // On a node that is not running the action is added paused; resume() in onEnter() starts it.
    SceneContext::get().actions->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { SceneContext::get().actions->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { SceneContext::get().actions->removeAction(action); }
void Node::stopActionByTag(int tag) { SceneContext::get().actions->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return SceneContext::get().actions->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const
{
    return SceneContext::get().actions->getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate()
{
    // Added paused when the node is not running, like actions; the same holds for the timers
    // below.
    SceneContext::get().scheduler->scheduleUpdate(this, 0, !_running);
    _updateScheduled = true;
}

void Node::unscheduleUpdate()
{
    SceneContext::get().scheduler->unscheduleUpdate(this);
    _updateScheduled = false;
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    SceneContext::get().scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    // Repeat 0 leaves just the first call, made after the delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { SceneContext::get().scheduler->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return SceneContext::get().scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    SceneContext::get().scheduler->unscheduleAllForTarget(this);
    _updateScheduled = false;
}

// --- life cycle ---

void Node::onEnter()
{
    // Set before the children enter: a child added by one of their handlers is missing from the
    // copy below, but insertChild() sees a running parent and enters it itself.
    _running = true;
    // Iterate over a copy: an onEnter may add or remove siblings.
    std::vector<Node*> children = _children;
    // The references keep the copied pointers valid if a handler removes a sibling; the parent
    // check below then skips the one that left.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onEnter();
        child->release();
    }
    // Comes after the children, so this node's timers, actions and listeners resume once its
    // subtree has entered.
    resume();
    if (_physicsBody) _physicsBody->onNodeEnter(this);
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

// Reaches the subtree before any onExit(), while its nodes are still running. It uses the same
// guarded copy as onEnter().
void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
        child->release();
    }
}

// Undoes onEnter() from the node downwards. _running is cleared before the children exit, so a
// child added here by a handler is not entered.
void Node::onExit()
{
    if (_physicsBody) _physicsBody->onNodeExit(this);
    pause();
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->_parent == this) child->onExit();
        child->release();
    }
}

void Node::cleanup()
{
    SceneContext& context = SceneContext::get();
    context.actions->removeAllActionsFromTarget(this);
    context.scheduler->unscheduleAllForTarget(this);
    context.scheduler->unscheduleUpdate(this);
    context.dispatcher->removeEventListenersForTarget(this);
    _updateScheduled = false;
    // Walks the live list, unlike the enter and exit calls, so a cleanup() override must not add
    // or remove siblings.
    for (Node* child : _children) child->cleanup();
}

// Affects this node alone; descendants are paused by their own onExit(). _running does not change.
void Node::pause()
{
    SceneContext& context = SceneContext::get();
    context.scheduler->pauseTarget(this);
    context.actions->pauseTarget(this);
    context.dispatcher->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    SceneContext& context = SceneContext::get();
    context.scheduler->resumeTarget(this);
    context.actions->resumeTarget(this);
    context.dispatcher->resumeEventListenersForTarget(this);
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags)
{
    // Skips the whole subtree, and _lastWorldTransform keeps the value of the last visit that got
    // past these checks.
    if (!_visible) return;
    if (_hiddenInCaptures && SceneContext::get().drawingCapture) return;
    _lastWorldTransform = parentTransform * getNodeToParentTransform();
    // The split below needs sorted children: with z-orders -1, 0 and 3, the first loop draws -1,
    // then the node draws itself, then 0 and 3 go on top.
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, _lastWorldTransform, parentFlags);
    draw(renderer, _lastWorldTransform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _lastWorldTransform, parentFlags);
}

void Node::draw(Renderer*, const AffineTransform&) {}

// --- physics ---

void Node::setPhysicsBody(NodeBodyLink* body)
{
    // Setting the same body again must stop here, or the release below could destroy it before it
    // is retained. Null just removes the current body.
    if (body == _physicsBody) return;
    if (_physicsBody) {
        if (_running) _physicsBody->onNodeExit(this);
        _physicsBody->onDetach(this);
        _physicsBody->release();
    }
    _physicsBody = body;
    if (_physicsBody) {
        _physicsBody->retain();
        // The body takes the node's pose before it enters, so it does not start from an old place.
        _physicsBody->onNodeTransformChanged(this);
        if (_running) _physicsBody->onNodeEnter(this);
    }
}

} // namespace engine
