// Base behaviour of actions: binding to a target, interval time keeping and one-shot instants.
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// Keeps the run state that actions share and turns frame times into progress. Starting an interval
// resets it, step() adds up dt and hands update() a t from 0 to 1, and isDone() reports the end.
// Start and stop both raise the run generation, which is how stillRunning() notices a restart made
// from inside a callback.
void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
    ++_runGeneration;
}

void Action::stop()
{
    _target = nullptr;
    ++_runGeneration;
}

void Action::step(float dt)
{
    (void)dt;
}

void Action::update(float t)
{
    (void)t;
}

Action* Action::reverse() const
{
    logAt(LogLevel::Warning, "Action: this action has no reverse");
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    logAt(LogLevel::Warning, "Action: this action has no reverse");
    return nullptr;
}

bool ActionInterval::initWithDuration(float seconds)
{
    _duration = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _firstTick = true;
}

void ActionInterval::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0;
    } else {
        _elapsed += dt;
    }
    // A zero duration keeps t at 1 and so finishes on its first step without a division. With 0.5
    // s and steps of 0.3, t runs 0, 0.6, 1.
    float t = 1.0f;
    if (_duration > 0.0f)
        t = static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const
{
    // Without the _firstTick test a zero-length action would count as done before its first step,
    // since 0 >= 0.
    return !_firstTick && _elapsed >= _duration;
}

ActionInterval* ActionInterval::reverse() const
{
    logAt(LogLevel::Warning, "Action: this interval action has no reverse");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    _done = true;
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const
{
    // Played backwards, a one-shot is still the same one-shot.
    return clone();
}

} // namespace engine
