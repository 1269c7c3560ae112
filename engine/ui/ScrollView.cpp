#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
constexpr const char* kStepKey = "ScrollView.step";

// Past an end the content moves k times as far as the finger; these map the finger's offset to the shown one
// and back, one axis at a time.
float rubber(float raw, float lo, float hi, float k)
{
    if (raw < lo) return lo + (raw - lo) * k;
    if (raw > hi) return hi + (raw - hi) * k;
    return raw;
}

float unrubber(float shown, float lo, float hi, float k)
{
    if (shown < lo) return lo + (shown - lo) / k;
    if (shown > hi) return hi + (shown - hi) / k;
    return shown;
}

float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
} // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    if (_touchListener) {
        // The dispatcher can hold the listener a little longer than this view lives.
        _touchListener->disconnect();
        _touchListener->release();
    }
    if (_container) _container->release();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return engine::create(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

ScrollView* ScrollView::create() { return create(Size(200, 200)); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    if (!container) {
        container = Layer::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);

    // Never swallowing: buttons laid on the content hear the same touch and press while the view scrolls.
    _touchListener = EventListenerTouchOneByOne::forHandler(this, false, &ScrollView::onTouchBegan,
                                                            &ScrollView::onTouchMoved, &ScrollView::onTouchEnded,
                                                            &ScrollView::onTouchCancelled);
    _touchListener->retain();
    SceneContext::get().dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

// --- geometry ---

void ScrollView::setViewSize(const Size& size)
{
    _viewSize = size;
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == _container) return;
    if (_container) {
        removeChild(_container, true);
        _container->release();
    }
    _container = container;
    _container->retain();
    // Bottom-left placement and scaling about that corner, whatever kind of node it is.
    _container->setAnchorPoint(Vec2(0, 0));
    _container->setPosition(Vec2(0, 0));
    addChild(_container);
}

void ScrollView::setContentSize(const Size& size)
{
    if (_container) _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return _container ? _container->getContentSize() : _contentSize; }

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2(); }

ScrollView::OffsetRange ScrollView::offsetRange() const
{
    if (!_container) return {};
    const Size& c = _container->getContentSize();
    float w = c.width * _container->getScaleX();
    float h = c.height * _container->getScaleY();
    // Content narrower than the view rests at the left; shorter, at the top.
    Vec2 lo(std::min(0.0f, _viewSize.width - w), _viewSize.height - h);
    return {lo, Vec2(0.0f, std::max(0.0f, lo.y))};
}

Vec2 ScrollView::axisMask() const
{
    switch (_direction) {
    case Direction::HORIZONTAL: return {1, 0};
    case Direction::VERTICAL: return {0, 1};
    case Direction::BOTH: return {1, 1};
    case Direction::NONE: break;
    }
    return {0, 0};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const
{
    // Only the axes that scroll are held to the range: the other keeps what the game set.
    const OffsetRange range = offsetRange();
    const Vec2 lo = range.lo, hi = range.hi;
    const Vec2 mask = axisMask();
    Vec2 out = offset;
    if (mask.x != 0) out.x = std::clamp(offset.x, lo.x, hi.x);
    if (mask.y != 0) out.y = std::clamp(offset.y, lo.y, hi.y);
    return out;
}

bool ScrollView::isOutOfBounds(const Vec2& offset) const { return clampOffset(offset) != offset; }

Rect ScrollView::getViewRect() const
{
    return getNodeToWorldTransform().boundsOf(_viewSize);
}

// --- offsets ---

void ScrollView::applyOffset(const Vec2& offset, bool notifyAlways)
{
    if (!_container) return;
    bool moved = offset != _container->getPosition();
    if (moved) _container->setPosition(offset);
    if ((moved || notifyAlways) && _delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetDuration);
        return;
    }
    stopScrolling();
    Vec2 target = _bounceable ? offset : clampOffset(offset);
    // Callers rely on hearing the offset even when it did not change (it refreshes what the list shows).
    applyOffset(target, true);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds)
{
    Vec2 target = _bounceable ? offset : clampOffset(offset);
    if (seconds <= 0) {
        setContentOffset(target, false);
        return;
    }
    startTween(target, seconds);
}

void ScrollView::setZoomScale(float scale)
{
    if (!_container || scale <= 0 || scale == _container->getScaleX()) return;
    // The content point at the view's centre stays there.
    Vec2 centre(_viewSize.width / 2, _viewSize.height / 2);
    float old = _container->getScaleX();
    Vec2 offset = getContentOffset();
    Vec2 contentPoint = (centre - offset) / old;
    _container->setScale(scale);
    if (_delegate) _delegate->scrollViewDidZoom(this);
    applyOffset(centre - contentPoint * scale, true);
}

float ScrollView::getZoomScale() const { return _container ? _container->getScaleX() : 1.0f; }

// --- motion on the scene clock ---

void ScrollView::startMotion(Motion motion) { _motion = motion; }

void ScrollView::stopScrolling()
{
    _motion = Motion::NONE;
    _velocity = Vec2();
}

void ScrollView::startTween(const Vec2& target, float seconds)
{
    _tweenFrom = getContentOffset();
    _tweenTo = target;
    _tweenDuration = seconds;
    _tweenElapsed = 0;
    startMotion(Motion::TWEEN);
}

void ScrollView::settle()
{
    Vec2 offset = getContentOffset();
    if (_bounceable && isOutOfBounds(offset)) startTween(clampOffset(offset), kBounceDuration);
    else stopScrolling();
}

void ScrollView::step(float dt)
{
    _time += dt;
    if (_motion == Motion::TWEEN) {
        _tweenElapsed += dt;
        float t = std::min(1.0f, _tweenElapsed / _tweenDuration);
        Vec2 offset = t >= 1.0f ? _tweenTo : _tweenFrom + (_tweenTo - _tweenFrom) * easeOut(t);
        if (t >= 1.0f) _motion = Motion::NONE;
        applyOffset(offset, false);
        return;
    }
    if (_motion != Motion::GLIDE) return;

    Vec2 offset = getContentOffset() + _velocity * dt;
    const OffsetRange range = offsetRange();
    const Vec2 lo = range.lo, hi = range.hi;
    float frames = dt * 60.0f;
    float keep = std::pow(kDecelerationPerFrame, frames);
    // Past an end the glide is braked hard, so the overshoot stays small before the spring takes over.
    float brake = std::pow(0.5f, frames);
    auto axis = [&](float& pos, float& v, float l, float h) {
        if (pos < l || pos > h) {
            if (!_bounceable) {
                pos = std::clamp(pos, l, h);
                v = 0;
                return;
            }
            bool outward = (pos < l && v < 0) || (pos > h && v > 0);
            v *= outward ? brake : keep;
        } else {
            v *= keep;
        }
    };
    Vec2 mask = axisMask();
    if (mask.x != 0) axis(offset.x, _velocity.x, lo.x, hi.x);
    if (mask.y != 0) axis(offset.y, _velocity.y, lo.y, hi.y);
    applyOffset(offset, false);
    if (std::fabs(_velocity.x) < kStopSpeed && std::fabs(_velocity.y) < kStopSpeed) {
        _velocity = Vec2();
        _motion = Motion::NONE;
        settle();
    }
}

// --- touches ---

bool ScrollView::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void ScrollView::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    if (_touchListener) _touchListener->setEnabled(enabled);
    if (!enabled && _dragging) endDrag(false);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!_touchEnabled || _touch || _direction == Direction::NONE || !isVisibleInTree()) return false;
    // A view scaled to nothing (a popup that has not grown yet) has no area to touch.
    AffineTransform world = getNodeToWorldTransform();
    if (world.a * world.d - world.b * world.c == 0) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(p)) return false;
    // A finger on a gliding list catches it.
    stopScrolling();
    _touch = touch;
    _dragging = true;
    _touchMoved = false;
    _touchStart = p;
    _lastTouch = p;
    _samples.clear();
    _samples.push_back({_time, p});
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!_dragging || touch != _touch) return;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    Vec2 mask = axisMask();
    Vec2 delta;
    if (!_touchMoved) {
        Vec2 total = p - _touchStart;
        total = Vec2(total.x * mask.x, total.y * mask.y);
        if (total.length() < kDragThreshold) return;
        // The first movement counts from where the finger went down, so the content stays under it.
        _touchMoved = true;
        delta = total;
    } else {
        delta = p - _lastTouch;
        delta = Vec2(delta.x * mask.x, delta.y * mask.y);
    }
    _lastTouch = p;
    _samples.push_back({_time, p});
    while (_samples.size() > 2 && _time - _samples.front().time > 1.0) _samples.pop_front();

    const OffsetRange range = offsetRange();
    const Vec2 lo = range.lo, hi = range.hi;
    Vec2 shown = getContentOffset();
    Vec2 next = shown;
    float k = kOverscrollResistance;
    if (_bounceable) {
        // Work in finger space so that moving back undoes the rubber band exactly.
        if (mask.x != 0) next.x = rubber(unrubber(shown.x, lo.x, hi.x, k) + delta.x, lo.x, hi.x, k);
        if (mask.y != 0) next.y = rubber(unrubber(shown.y, lo.y, hi.y, k) + delta.y, lo.y, hi.y, k);
    } else {
        next = clampOffset(shown + delta);
    }
    applyOffset(next, false);
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (!_dragging || touch != _touch) return;
    endDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (!_dragging || touch != _touch) return;
    endDrag(false);
}

void ScrollView::endDrag(bool fling)
{
    _dragging = false;
    _touch = nullptr;
    Vec2 velocity;
    if (fling && _touchMoved && !_samples.empty()) {
        const Sample& last = _samples.back();
        // A finger that rested before lifting does not throw the list.
        if (_time - last.time <= kVelocityWindow) {
            size_t first = _samples.size() - 1;
            while (first > 0 && last.time - _samples[first - 1].time <= kVelocityWindow) --first;
            if (first == _samples.size() - 1 && first > 0) --first;
            const Sample& from = _samples[first];
            double span = std::max(last.time - from.time, 1.0 / 60.0);
            Vec2 mask = axisMask();
            Vec2 d = last.point - from.point;
            velocity = Vec2(d.x * mask.x, d.y * mask.y) / static_cast<float>(span);
            float speed = velocity.length();
            if (speed > kFlingMaxSpeed) velocity = velocity * (kFlingMaxSpeed / speed);
            if (speed < kFlingMinSpeed) velocity = Vec2();
            if (!_bounceable) {
                // Pressed against an end, a stiff view has nowhere to glide on that axis.
                const Vec2 at = getContentOffset();
                const OffsetRange range = offsetRange();
                const Vec2 lo = range.lo, hi = range.hi;
                if ((at.x <= lo.x && velocity.x < 0) || (at.x >= hi.x && velocity.x > 0)) velocity.x = 0;
                if ((at.y <= lo.y && velocity.y < 0) || (at.y >= hi.y && velocity.y > 0)) velocity.y = 0;
            }
        }
    }
    _samples.clear();
    if (velocity != Vec2()) {
        _velocity = velocity;
        startMotion(Motion::GLIDE);
    } else {
        settle();
    }
}

// --- life cycle and drawing ---

void ScrollView::onEnter()
{
    Layer::onEnter();
    // One step a frame while on the scene: it keeps the drag's clock and drives glides and bounces.
    schedule([this](float dt) { step(dt); }, kStepKey);
    if (_dragCutShort) {
        _dragCutShort = false;
        settle();
    }
}

void ScrollView::onExit()
{
    // The finger's end will never reach a view off the scene: let go of it now, and spring back inside when
    // the view returns (not here: whoever listens may be leaving too).
    if (_dragging) {
        _dragging = false;
        _touch = nullptr;
        _samples.clear();
        _dragCutShort = true;
    }
    Layer::onExit();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentFlags)
{
    if (!_visible) return;
    if (!_clipping || !renderer->takesDraws()) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }

    // The view rectangle's bounds in world units; the renderer cuts them to any scissor an enclosing view set.
    const Rect view = (parentTransform * getNodeToParentTransform()).boundsOf(_viewSize);
    renderer->pushScissor(view.getMinX(), view.getMinY(), view.getMaxX(), view.getMaxY());
    Layer::visit(renderer, parentTransform, parentFlags);
    renderer->popScissor();
}

} // namespace engine
