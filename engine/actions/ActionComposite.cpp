// Time splitting for delays, sequences, spawns and repeats. After every call into a child the composite checks
// that it is still running: a child's callback may have stopped it, removed its node or started it again.
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Splits one stretch of time into calls on child actions. The create() functions filter their
// lists and fix the total duration; startWithTarget() begins a run, and update(t) works out from t
// which children to start, update, finish and stop. RepeatForever works through step(dt) instead
// and reads its inner action's elapsed time. Progress is kept in the composite, and children may
// call back into it, so runGeneration() is noted before children are driven and stillRunning() is
// checked before that progress is touched again.
std::vector<FiniteTimeAction*> collect(const std::vector<FiniteTimeAction*>& actions, bool nullEnds,
                                       const char* owner)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            // With nullEnds a null closes the list and whatever follows is dropped silently: {a,
            // null, b} gives {a}. Without it the same list gives {a, b} and a warning.
            if (nullEnds)
                break;
            logAt(LogLevel::Warning, "%s: skipped a null action", owner);
            continue;
        }
        kept.push_back(action);
    }
    return kept;
}

} // namespace

// --- DelayTime ---

DelayTime* DelayTime::create(float seconds)
{
    auto* action = new DelayTime();
    action->initWithDuration(seconds);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const
{
    return create(_duration);
}

DelayTime* DelayTime::reverse() const
{
    return create(_duration);
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions, bool nullEnds)
{
    auto* sequence = new Sequence();
    float total = 0.0f;
    for (FiniteTimeAction* action : collect(actions, nullEnds, "Sequence")) {
        sequence->_actions.emplace_back(action);
        // Noted before the child's own length is added: lengths 1, 0 and 2 give starts 0, 1, 1 and
        // a total of 3. Changing a child's duration later would leave these values stale.
        sequence->_starts.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

// No child is started here. update() starts each one when its turn comes, so it begins from the
// target as the children before it left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _next = 0;
    _nextStarted = false;
}

void Sequence::stop()
{
    // Only the child under way needs stopping; the ones before it were stopped as they finished.
    if (_nextStarted && _next < _actions.size())
        _actions[_next]->stop();
    _nextStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    const size_t count = _actions.size();
    if (count == 0 || !_target)
        return;
    const unsigned generation = runGeneration();
    const float now = t * _duration;

    // The child that owns this moment: the first whose end lies ahead; the last one at and past the end.
    size_t active = count - 1;
    for (size_t i = 0; i < count; ++i) {
        // The comparison is strict, so a moment on a boundary belongs to the later child. An
        // instant child in the middle is passed over here but still run by the loop below.
        if (now < _starts[i] + _actions[i]->getDuration()) {
            active = i;
            break;
        }
    }

    // Every child finished already (a frame can reach the end a rounding early, then again at t = 1): an
    // instant last child must not run twice.
    if (_next >= count && now >= _starts[count - 1] + _actions[count - 1]->getDuration())
        return;

    // Time went back (an ease that swings below an earlier boundary): leave the current child at its start.
    if (active < _next) {
        if (_nextStarted && _next < count) {
            _actions[_next]->update(0.0f);
            if (!stillRunning(generation))
                return;
            _actions[_next]->stop();
        }
        _next = active;
        _nextStarted = false;
    }

    // Finish every child whose time is over, each with exactly one update(1).
    while (_next < count) {
        FiniteTimeAction* child = _actions[_next].get();
        // An instant child is over as soon as it is reached, which also keeps its zero duration
        // out of the division below. With lengths 1, 0, 2 and a first frame at now = 1.5, two
        // children get update(1) and the third update(0.25).
        const bool finish = _next < active || child->getDuration() <= 0.0f;
        if (!_nextStarted) {
            child->startWithTarget(_target);
            _nextStarted = true;
        }
        if (!finish) {
            float local = (now - _starts[_next]) / child->getDuration();
            if (t == 1.0f && _next + 1 == count)
                local = 1.0f;  // the sum of float durations must not leave the last child a rounding short
            child->update(local);
            return;
        }
        child->update(1.0f);
        // A callback in update(1) may have stopped the sequence, whose stop() then stopped this
        // child too, or started it anew, which reset _next. Carrying on would disturb that state.
        if (!stillRunning(generation))
            return;
        child->stop();
        _nextStarted = false;
        ++_next;
        // Reached when the active child was itself instant, such as a last child at t = 1. _next
        // then equals the count, which marks the sequence as finished.
        if (_next > active)
            return;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions)
        copies.push_back(action->clone());
    return create(copies, false);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible; create() would
        // otherwise skip the null and return a shorter action.
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return create(reversed, false);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions, bool nullEnds)
{
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* action : collect(actions, nullEnds, "Spawn")) {
        spawn->_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->_finished.assign(spawn->_actions.size(), false);
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const unsigned generation = runGeneration();
    for (size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = false;
        _actions[i]->startWithTarget(target);
        if (!stillRunning(generation))
            return;
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Marked before the call, so that a stop() coming back in through the child does not
            // stop it a second time.
            _finished[i] = true;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!_target)
        return;
    const unsigned generation = runGeneration();
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        FiniteTimeAction* child = _actions[i].get();
        const float length = child->getDuration();
        if (length > 0.0f && length >= _duration) {
            // The longest child follows t itself, overshoot of an ease included; it is stopped with the spawn.
            child->update(t);
        } else {
            // An instant child gets 1 and finishes on the first update. In a spawn of 4 s at t =
            // 0.125, a child of 1 s gets 0.5. Once it reaches 1 it is skipped for the rest of the
            // run, even if an ease brings t back down.
            const float local = length > 0.0f ? now / length : 1.0f;
            if (local < 1.0f) {
                child->update(local);
            } else {
                child->update(1.0f);
                if (!stillRunning(generation))
                    return;
                _finished[i] = true;
                child->stop();
            }
        }
        if (!stillRunning(generation))
            return;
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions)
        copies.push_back(action->clone());
    return create(copies, false);
}

Spawn* Spawn::reverse() const
{
    // Reversed, the children must all end together, so the shorter ones wait first.
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : _actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r)
            return nullptr;
        // A child of 1 s in a spawn of 3 s becomes a wait of 2 s followed by its reverse; the
        // longest child needs no wait.
        const float wait = _duration - action->getDuration();
        reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), r, nullptr) : r);
    }
    return create(reversed, false);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        logAt(LogLevel::Error, "Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->_inner.reset(action);
    // Zero times is accepted: the duration is 0 and update() returns before the inner action is
    // started.
    repeat->_times = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop()
{
    if (_innerRunning)
        _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target || _completed >= _times)
        return;
    const unsigned generation = runGeneration();
    unsigned due = 0;   // rounds that must be complete at t
    float local = 0.0f; // progress inside the round under way
    // With an inner action of no length all rounds run in the first update. At t = 1 the count is
    // set outright rather than left to rounding.
    if (t >= 1.0f || _inner->getDuration() <= 0.0f) {
        due = _times;
    } else if (t > 0.0f) {
        const double rounds = static_cast<double>(t) * _times;
        // With 4 times and t = 0.6, rounds is 2.4: two rounds must be complete and the third
        // stands at 0.4. The cap keeps rounding from asking for more rounds than there are.
        due = std::min(_times, static_cast<unsigned>(std::floor(rounds)));
        local = static_cast<float>(rounds - due);
    } else {
        // An ease can swing below 0; the undershoot is passed on at the scale of one round, so t =
        // -0.05 with 4 times gives -0.2.
        local = t * static_cast<float>(_times);
    }

    while (_completed < due) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->update(1.0f);
        if (!stillRunning(generation))
            return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
    }
    if (_completed >= _times)
        return;
    if (!_innerRunning) {
        _inner->startWithTarget(_target);
        _innerRunning = true;
    }
    _inner->update(local);
}

Repeat* Repeat::clone() const
{
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* r = _inner->reverse();
    // A null is caught here because create() would log it as an error.
    return r ? create(r, _times) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        logAt(LogLevel::Error, "RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* forever = new RepeatForever();
    forever->_inner.reset(action);
    forever->initWithDuration(action->getDuration());
    forever->autorelease();
    return forever;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_inner->getTarget())
        _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    if (!_target)
        return;
    const unsigned generation = runGeneration();
    const double length = _inner->getDuration();

    // Handled apart from the loop below, where subtracting a zero length would never use up the
    // left-over time.
    if (length <= 0.0) {
        // A round of no length runs once a frame.
        if (_inner->isDone()) {
            _inner->stop();
            _inner->startWithTarget(_target);
        }
        _inner->step(dt);
        return;
    }

    _inner->step(dt);
    if (!stillRunning(generation))
        return;
    while (_inner->isDone()) {
        // Read before the restart, while the old round's time is still there. With rounds of 1 s
        // and 2.5 s elapsed, 1.5 s carry over; that fills another round, so the loop runs again
        // with 0.5 s.
        const double carry = _inner->_elapsed - length;
        _inner->stop();
        _inner->startWithTarget(_target);
        _inner->step(0.0f);
        if (!stillRunning(generation))
            return;
        if (carry <= 0.0)
            break;
        _inner->step(static_cast<float>(carry));
        if (!stillRunning(generation))
            return;
    }
}

RepeatForever* RepeatForever::clone() const
{
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

} // namespace engine
