// The action base classes: an Action changes its target node over time, stepped once a frame by the
// ActionManager on the scene clock. Interval actions map their elapsed time to t in 0..1; instants act once.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to a node and resets its progress; the manager calls it when the action is run.
    virtual void startWithTarget(Node* target);
    // Ends the run: the target is forgotten (the original target is kept for reference).
    virtual void stop();
    // Advances by dt seconds of scene time.
    virtual void step(float dt);
    // Applies progress t, 0 at the start and 1 at the end (eases may pass values outside 0..1).
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    // A fresh copy that can run on another node; reverse() plays it backwards, or is null when that means nothing.
    virtual Action* clone() const = 0;
    virtual Action* reverse() const;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Changes on every start and stop. An action that calls children (whose callbacks may stop or restart this
    // very action) captures it first and stops touching its own state when it no longer matches.
    unsigned runGeneration() const { return _runGeneration; }
    bool stillRunning(unsigned generation) const { return _target != nullptr && _runGeneration == generation; }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    unsigned _runGeneration = 0;
};

// An action with a known length in seconds (0 for instants).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

// Acts over a duration. The first step after a start counts as time 0 whatever dt is, so an action run during
// a frame shows its start state that frame; the step that reaches the duration applies exactly t = 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(_elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

    // Kept in double so that N frames of 1/60 s always add up to N/60 and timing never drifts by a frame.
    double _elapsed = 0.0;
    bool _firstTick = true;

    friend class RepeatForever;
};

// Acts once, at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;
    bool _done = false;
};

} // namespace engine
