// A window onto a larger container: drag to scroll, fling to glide, rubber-band past the ends and spring back,
// content clipped to the view rectangle. Lists and carousels put their items (menus included) in the container.
#pragma once

#include <deque>

#include "engine/scene/Layer.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Renderer;
class ScrollView;
class Touch;

// Told of every change of the content offset: drags, flings, bounces and offsets set by code.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// The view is placed by its bottom-left corner and its node size is the view size. The content offset is the
// container's position inside the view: (0, 0) puts the container's bottom-left corner on the view's; scrolling
// towards the end of a horizontal list makes x negative.
class ScrollView : public Layer {
public:
    enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

    // container null: an empty layer the size of the view. The container keeps its own content size.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return _viewSize; }

    // Replaces the container (the old one is removed); null is ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return _container; }
    // The size of the content: these set and read the container's, not the view's.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    // Without animation the offset is applied at once (clamped to the ends only when bouncing is off);
    // animated, it glides there in a fifth of a second. Either way the delegate hears it.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    // The range the offset settles in, worked out once: lo is the far end (the container's right or top edge on
    // the view's), hi its start.
    struct OffsetRange {
        Vec2 lo, hi;
    };
    OffsetRange offsetRange() const;
    Vec2 minContainerOffset() const { return offsetRange().lo; }
    Vec2 maxContainerOffset() const { return offsetRange().hi; }

    // Scales the container about the view's centre (1 when never set).
    void setZoomScale(float scale);
    float getZoomScale() const;

    // Off: drags and flings stop at the ends.
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isClippingToBounds() const { return _clipping; }

    // Off: touches go past untouched and a drag in progress ends where it is (and springs back inside).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A finger is on the view.
    bool isDragging() const { return _dragging; }
    // The current (or last) touch moved far enough to be a drag rather than a tap.
    bool isTouchMoved() const { return _touchMoved; }
    // Gliding after a fling, springing back or moving to an animated offset.
    bool isScrolling() const { return _motion != Motion::NONE; }
    // Stops a glide, bounce or animated offset where it is.
    void stopScrolling();

    // Not retained: the delegate (usually the scene that made the view) outlives it or clears it.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // The view rectangle in world design units.
    Rect getViewRect() const;

    // The touch handlers of the view's listener (one by one, scene-graph priority, never swallowing).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags) override;

    // Tuning, in design units and seconds.
    static constexpr float kDragThreshold = 5.0f;      // a finger moving less than this is still a tap
    static constexpr float kOverscrollResistance = 0.5f;  // past an end a drag moves the content half as far
    static constexpr float kFlingMinSpeed = 60.0f;     // slower releases do not glide
    static constexpr float kFlingMaxSpeed = 6000.0f;
    static constexpr float kStopSpeed = 20.0f;         // a glide ends below this speed
    static constexpr float kDecelerationPerFrame = 0.95f;  // speed kept per 1/60 s while gliding
    static constexpr float kBounceDuration = 0.25f;    // spring back to the nearest end
    static constexpr float kAnimatedOffsetDuration = 0.2f;
    static constexpr float kVelocityWindow = 0.1f;     // the last this-many seconds of a drag give the fling speed

protected:
    ScrollView();
    ~ScrollView() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

private:
    enum class Motion { NONE, GLIDE, TWEEN };

    // Moves the container, notifying the delegate when it moved (or always, when forced).
    void applyOffset(const Vec2& offset, bool notifyAlways);
    Vec2 clampOffset(const Vec2& offset) const;
    bool isOutOfBounds(const Vec2& offset) const;
    Vec2 axisMask() const;
    // After a drag or glide: spring back inside when past an end, else come to rest.
    void settle();
    void startTween(const Vec2& target, float seconds);
    void startMotion(Motion motion);
    void step(float dt);
    void endDrag(bool fling);
    bool isVisibleInTree() const;

    Size _viewSize;
    Node* _container = nullptr;  // a child; also retained here so it survives a removeAllChildren
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    bool _clipping = true;
    bool _touchEnabled = true;
    ScrollViewDelegate* _delegate = nullptr;
    EventListenerTouchOneByOne* _touchListener = nullptr;

    // The drag: touch positions (in the view's space) over scene time, for the fling speed.
    struct Sample {
        double time;
        Vec2 point;
    };
    Touch* _touch = nullptr;  // the touch being followed; not retained, forgotten when it ends or the view leaves
    bool _dragging = false;
    bool _touchMoved = false;
    bool _dragCutShort = false;  // the view left the scene with a finger on it
    Vec2 _touchStart;
    Vec2 _lastTouch;
    std::deque<Sample> _samples;

    Motion _motion = Motion::NONE;
    bool _stepping = false;  // the per-frame step is scheduled
    double _time = 0;        // scene time seen by the step
    Vec2 _velocity;          // units per second while gliding
    Vec2 _tweenFrom;
    Vec2 _tweenTo;
    float _tweenDuration = 0;
    float _tweenElapsed = 0;
};

} // namespace engine
