// The scene-graph node: transform, children in (z, arrival) order, colour and opacity, actions, timers and
// event listeners bound to its life. Every drawable (Sprite, Label, LayerColor, ...) derives from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;
class NodeBodyLink;

class Node : public Ref {
public:
    static Node* create();

    // --- transform (design units; rotation in degrees, clockwise positive) ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    // Fractions of the content size; position is where the anchor sits in the parent.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const
    {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    // Layers and scenes are placed by their bottom-left corner whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }  // meaningful when both axes agree
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // Shown on screen but left out of the game's screen captures (the desktop host's own overlays).
    void setHiddenInCaptures(bool hidden);
    bool isHiddenInCaptures() const { return _hiddenInCaptures; }

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Stops the node's actions, timers and listeners (cleanup) and releases it from its parent.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Children sorted by (z, arrival); drawing and touch order both follow it.
    void sortAllChildren();
    // The scene this node is in, or null.
    Scene* getScene() const;
    bool isRunning() const { return _running; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // --- colour and opacity; the displayed values fold in the parent's when cascading is on ---
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- space conversions ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // --- timers (all on the scene clock, paused while the node is not running) ---
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // interval 0 means every frame; repeat is the number of extra calls after the first (forever when omitted).
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- life cycle: subclasses override and call the base ---
    virtual bool init();
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its children.
    virtual void cleanup();
    // Pauses or resumes this node's actions, timers and listeners (the running scene does so on enter/exit).
    void pause();
    void resume();

    // --- drawing ---
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // The transform of the last visit, node to world.
    const AffineTransform& getLastWorldTransform() const { return _lastWorldTransform; }

    // --- physics: the body attached to this node, if any (owned by the node) ---
    void setPhysicsBody(NodeBodyLink* body);
    NodeBodyLink* getPhysicsBody() const { return _physicsBody; }
    // Used by the physics world to write a body's pose back without moving the body again.
    void setPoseFromPhysics(const Vec2& position, float rotationDegrees);

    // Order in which nodes reached the tree; breaks ties between equal z-orders.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

protected:
    Node();
    ~Node() override;

    void childrenChanged() { _reorderChildDirty = true; }
    // Whether the node is on screen: in the running scene, it and every parent visible (off the view counts).
    bool isShown() const;
    // A change to what the node draws: the next frame is drawn if the node is on screen.
    void changed() const;
    virtual void onTransformChanged();
    void insertChild(Node* child, int z, int tag, const std::string& name);
    void detachChild(Node* child, bool cleanup);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _visible = true;
    bool _hiddenInCaptures = false;
    bool _ignoreAnchorPointForPosition = false;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    bool _reorderChildDirty = false;
    int _tag = -1;
    std::string _name;
    void* _userData = nullptr;

    Color3B _realColor;
    Color3B _displayedColor;
    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;
    bool _updateScheduled = false;
    AffineTransform _lastWorldTransform;
    NodeBodyLink* _physicsBody = nullptr;
};

// A game object attached to a node that must follow its life and moves (the physics body).
class NodeBodyLink : public Ref {
public:
    virtual void onNodeEnter(Node* node) = 0;
    virtual void onNodeExit(Node* node) = 0;
    // The game moved or rotated the node: the body must follow.
    virtual void onNodeTransformChanged(Node* node) = 0;
    virtual void onDetach(Node* node) = 0;
};

} // namespace engine
