// Move, scale, rotate and Bézier actions.
#include "engine/actions/ActionTransform.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* action = new MoveBy();
    action->initMoveBy(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initMoveBy(float duration, const Vec2& delta)
{
    initWithDuration(duration);
    _delta = delta;
    return true;
}

// All three positions begin at the node's place, so the first applyPosition() finds no outside
// move. Starting again on a node that has since moved measures from the new place.
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _originalStart = _previous = target->getPosition();
}

// Whatever the position changed by since this action last wrote it came from elsewhere, and _start
// is shifted by that amount. Take a move of 50 from x = 100: at t = 0.5 it writes 125. If
// something else pushes the node to 135, the update at t = 0.6 shifts _start to 110 and writes
// 140, and the last one writes 150 + (110 - 100) = 160.
void MoveBy::applyPosition(const Vec2& offsetFromStart, bool exactEnd, const Vec2& end)
{
    _start += _target->getPosition() - _previous;
    // At the end the caller's exact end point is used, plus the drift gathered in _start, so that
    // rounding in the offset does not show in the resting place.
    Vec2 position = exactEnd ? end + (_start - _originalStart) : _start + offsetFromStart;
    _target->setPosition(position);
    // Must hold what was just written; otherwise the next call would take this action's own step
    // for an outside move and add it twice.
    _previous = position;
}

// Takes an exact t of 1 as the end. Any other value, below 0 or above 1 included, scales the delta
// in a straight line.
void MoveBy::update(float t)
{
    if (_target)
        applyPosition(_delta * t, t == 1.0f, _originalStart + _delta);
}

MoveBy* MoveBy::clone() const
{
    return create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(_duration, -_delta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new MoveTo();
    // The delta is zero for now because the start is unknown until startWithTarget(), which works
    // it out from _end.
    action->initMoveBy(duration, Vec2());
    action->_end = position;
    action->autorelease();
    return action;
}

// The delta is worked out anew at each start, so one MoveTo can run again from another place and
// still head for _end.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

// Hands over _end itself as the end point, since start + (end - start) can miss it by a rounding
// error.
void MoveTo::update(float t)
{
    if (_target)
        applyPosition(_delta * t, t == 1.0f, _end);
}

MoveTo* MoveTo::clone() const
{
    // Passes the destination and not _delta, which belongs to one run; the copy finds its own
    // delta when it starts.
    return create(_duration, _end);
}

// Returns null after the warning, so a caller has to check before running or nesting the result.
MoveBy* MoveTo::reverse() const
{
    logAt(LogLevel::Warning, "MoveTo: no reverse; use MoveBy");
    return nullptr;
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo();
    action->initScale(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initScale(float duration, float sx, float sy)
{
    initWithDuration(duration);
    _argX = sx;
    _argY = sy;
    return true;
}

// The ends are kept apart from the arguments because ScaleBy replaces them with products, while
// clone() and reverse() still need the values given to create().
void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _endX = _argX;
    _endY = _argY;
}

// Each step is computed from the starting scale and overwrites the current one, so scale changes
// made elsewhere during the action are lost, unlike outside moves in MoveBy. At t = 1 the end
// values are written directly to avoid rounding.
void ScaleTo::update(float t)
{
    if (!_target)
        return;
    if (t == 1.0f) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
        return;
    }
    _target->setScaleX(_startX + (_endX - _startX) * t);
    _target->setScaleY(_startY + (_endY - _startY) * t);
}

ScaleTo* ScaleTo::clone() const
{
    return create(_duration, _argX, _argY);
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleBy();
    action->initScale(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

// The base call comes first because it reads the starting scale and sets the ends to the raw
// factors, which are then replaced. From scale 2 with factor 1.5 the end is 3; ScaleTo::update()
// does the rest.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _endX = _startX * _argX;
    _endY = _startY * _argY;
}

ScaleBy* ScaleBy::clone() const
{
    return create(_duration, _argX, _argY);
}

// Uses inverse factors: a factor of 4 takes scale 2 to 8, and its reverse of 0.25 brings it back
// to 2. Zero on either axis has no inverse and gives null.
ScaleBy* ScaleBy::reverse() const
{
    if (_argX == 0.0f || _argY == 0.0f) {
        logAt(LogLevel::Warning, "ScaleBy: a scale by 0 has no reverse");
        return nullptr;
    }
    return create(_duration, 1.0f / _argX, 1.0f / _argY);
}

// --- RotateBy / RotateTo ---

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_delta = deltaDegrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// Computed from the starting angle, so a rotation set elsewhere in the meantime is overwritten by
// the next update.
void RotateBy::update(float t)
{
    if (_target)
        _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::clone() const
{
    return create(_duration, _delta);
}

RotateBy* RotateBy::reverse() const
{
    return create(_duration, -_delta);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_destination = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both angles folded into one turn first, so that 350 -> 10 turns 20 degrees, not 340.
    _start = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign of its first argument, so the difference lies between -360 and 360, and
    // one correction of a full turn is enough to bring it within 180 either way. From 350 to 10 it
    // is -340, which becomes 20; the node finishes at 370, the same direction as 10.
    _diff = std::fmod(_destination - _start, 360.0f);
    if (_diff > 180.0f)
        _diff -= 360.0f;
    if (_diff < -180.0f)
        _diff += 360.0f;
}

void RotateTo::update(float t)
{
    if (_target)
        _target->setRotation(_start + _diff * t);
}

RotateTo* RotateTo::clone() const
{
    return create(_duration, _destination);
}

// --- BezierBy / BezierTo ---

float BezierBy::bezierAt(float a, float b, float c, float d, float t)
{
    // The four weights add up to 1, with only a left at t = 0 and only d at t = 1. For values 0,
    // 0, 100, 100 at t = 0.5 the result is 37.5 + 12.5 = 50.
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierBy();
    action->initMoveBy(duration, config.endPosition);
    action->_config = config;
    action->autorelease();
    return action;
}

void BezierBy::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
}

// The curve starts from 0 because it yields an offset from the start, which applyPosition() adds
// to the drifted start; outside moves therefore shift the whole path.
void BezierBy::update(float t)
{
    if (!_target)
        return;
    const BezierConfig& c = _config;
    Vec2 offset(bezierAt(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                bezierAt(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    applyPosition(offset, t == 1.0f, _originalStart + c.endPosition);
}

BezierBy* BezierBy::clone() const
{
    return create(_duration, _config);
}

// Runs the same curve backwards: the control points swap places and everything is measured from
// the old end. End (100, 0) with controls (20, 50) and (80, 50) becomes end (-100, 0) with
// controls (-20, 50) and (-80, 50).
BezierBy* BezierBy::reverse() const
{
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new BezierTo();
    action->initMoveBy(duration, Vec2());
    action->_absolute = config;
    action->autorelease();
    return action;
}

// Turns the parent-space points into offsets in _config, which BezierBy::update() reads. _absolute
// stays untouched, so a restart from another place and clone() both work from the original points.
void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    const Vec2 from = target->getPosition();
    _config.endPosition = _absolute.endPosition - from;
    _config.controlPoint_1 = _absolute.controlPoint_1 - from;
    _config.controlPoint_2 = _absolute.controlPoint_2 - from;
}

void BezierTo::update(float t)
{
    if (!_target)
        return;
    // Handled apart so that the given end point is used as it is, not rebuilt from start plus
    // offset. The empty offset is ignored when the end is exact.
    if (t == 1.0f) {
        applyPosition(Vec2(), true, _absolute.endPosition);
        return;
    }
    BezierBy::update(t);
}

BezierTo* BezierTo::clone() const
{
    return create(_duration, _absolute);
}

BezierBy* BezierTo::reverse() const
{
    logAt(LogLevel::Warning, "BezierTo: no reverse; use BezierBy");
    return nullptr;
}

} // namespace engine
