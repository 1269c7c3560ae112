// Actions on a node's transform: move, scale, rotate and cubic Bézier paths, in design units and degrees
// (clockwise positive). Moves and paths add to whatever else moves the node during the action (the player's
// steering, physics, another move), so motions combine instead of fighting; the "To" forms land exactly on
// their end values when nothing else interfered.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    bool initMoveBy(float duration, const Vec2& delta);
    // Moves the node to the eased point, keeping what others did to the position since the last update.
    void applyPosition(const Vec2& offsetFromStart, bool exactEnd, const Vec2& end);

    Vec2 _delta;
    Vec2 _start;           // drifts with outside moves
    Vec2 _originalStart;   // where the node stood at the start
    Vec2 _previous;        // where this action last put the node
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveBy* reverse() const override;  // none: the start is only known once running

private:
    Vec2 _end;
};

// Scale to absolute values; the uniform form sets both axes.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    bool initScale(float duration, float sx, float sy);

    float _argX = 1.0f, _argY = 1.0f;  // the values given to create()
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

// Scale by factors of the scale at the start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

// Turns the shorter way round to the angle (at most 180 degrees either way).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float _destination = 0.0f;
    float _start = 0.0f;
    float _diff = 0.0f;
};

// A cubic Bézier curve from the node's position: the two control points and the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Control points and end relative to the start position.
class BezierBy : public MoveBy {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

    // One coordinate of the cubic curve from a (t = 0) to d (t = 1) with control values b and c.
    static float bezierAt(float a, float b, float c, float d, float t);

protected:
    BezierConfig _config;  // relative to the start
};

// Control points and end in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override;  // none: the start is only known once running

private:
    BezierConfig _absolute;
};

} // namespace engine
