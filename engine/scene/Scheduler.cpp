/*
 * Drives per-frame updates and keyed timers from one scaled clock. An update() call runs the
 * queued functions, then the node updates, then the timers, and ends by purging. While it runs,
 * removals only set a flag and additions wait in pending lists, so the lists being walked neither
 * shrink nor reallocate; purgeRemoved() then erases the flagged entries and merges the pending
 * ones. Pausing is kept per target and silences both its updates and its timers.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    for (Update& u : _updates) {
        // A removed entry does not match, so a target unscheduled and rescheduled within one tick
        // gets a fresh entry.
        if (u.target == target && !u.removed) {
            u.priority = priority;
            return;
        }
    }
    if (paused) pauseTarget(target);
    Update u{target, priority, false, false};
    // Stable by priority: equal priorities keep the order they were scheduled in.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), u,
                                [](const Update& a, const Update& b) { return a.priority < b.priority; });
    if (_updating) {
        // Never reallocate the list under the loop: new updates start next frame.
        _pendingUpdates.push_back(u);
        return;
    }
    _updates.insert(pos, u);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (Update& u : _updates)
        if (u.target == target) u.removed = true;
    // No loop calls out while walking the pending list, so its entries can go at once.
    _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(),
                                         [&](const Update& u) { return u.target == target; }),
                          _pendingUpdates.end());
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    auto sameTimer = [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; };
    for (std::vector<Timer>* list : {&_timers, &_pendingTimers}) {
        auto it = std::find_if(list->begin(), list->end(), sameTimer);
        if (it != list->end()) {
            // Repeat count, delay and elapsed time stay as they were: a timer 0.3 s into its wait
            // that gets a new interval of 0.5 fires 0.2 s later.
            it->interval = interval;
            it->callback = callback;
            return;
        }
    }
    if (paused) pauseTarget(target);
    Timer t;
    t.callback = callback;
    t.target = target;
    t.key = key;
    t.interval = interval;
    t.repeat = repeat;
    t.delay = delay;
    t.useDelay = delay > 0.0f;
    (_updating ? _pendingTimers : _timers).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    for (std::vector<Timer>* list : {&_timers, &_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target && t.key == key) t.removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    for (const std::vector<Timer>* list : {&_timers, &_pendingTimers})
        for (const Timer& t : *list)
            if (!t.removed && t.target == target && t.key == key) return true;
    return false;
}

// Drops the target's timers and its pause mark; a per-frame update is left for unscheduleUpdate().
void Scheduler::unscheduleAllForTarget(void* target)
{
    for (std::vector<Timer>* list : {&_timers, &_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target) t.removed = true;
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
}

void Scheduler::unscheduleAll()
{
    for (Timer& t : _timers) t.removed = true;
    for (Update& u : _updates) u.removed = true;
    _pendingTimers.clear();
    _pendingUpdates.clear();
    _pausedTargets.clear();
}

// Holds a target at most once, whatever the number of pause calls, so one resume undoes them all.
void Scheduler::pauseTarget(void* target)
{
    if (!isTargetPaused(target)) _pausedTargets.push_back(target);
}

void Scheduler::resumeTarget(void* target)
{
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void Scheduler::performInMainThread(std::function<void()> function)
{
    _mainThreadFunctions.push_back(std::move(function));
}

void Scheduler::tickTimer(Timer& t, float dt)
{
    // Below zero means not started, which is why the subtractions further down clamp at 0: a tiny
    // negative rest would restart the clock and the count.
    if (t.elapsed < 0) {
        // The first tick only starts the clock, like the frame a timer was scheduled on.
        t.elapsed = 0;
        t.timesExecuted = 0;
        return;
    }
    // A hair of slack so that whole intervals made of frames are never missed by rounding.
    constexpr double kSlack = 1e-6;
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kSlack < t.delay) return;
        t.elapsed = std::max(t.elapsed - t.delay, 0.0);
        t.useDelay = false;
        t.callback(static_cast<float>(t.elapsed));
        if (t.removed) return;
        ++t.timesExecuted;
        // The count includes the first call: repeat 0 ends after one call, repeat 2 after three.
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) {
            t.removed = true;
            return;
        }
    }
    // interval 0 fires every frame; otherwise once per whole interval reached (catching up is not needed at a fixed
    // step).
    double interval = std::max(t.interval, 0.0);
    // With interval 0.1 and elapsed 0.25 this calls twice and carries 0.05 into the next tick.
    while (!t.removed && t.elapsed + kSlack >= interval) {
        double passed = interval > 0 ? interval : t.elapsed;
        t.callback(static_cast<float>(passed));
        if (t.removed) return;
        t.elapsed = std::max(t.elapsed - passed, 0.0);
        ++t.timesExecuted;
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) {
            t.removed = true;
            return;
        }
        // Elapsed 0 still satisfies the loop condition for interval 0, so without the break this
        // would never end.
        if (interval <= 0) {
            t.elapsed = 0;
            break;
        }
    }
}

void Scheduler::update(float dt)
{
    dt *= _timeScale;
    _updating = true;

    std::vector<std::function<void()>> functions;
    // Swapped out first, so a function queued by one of these runs on the next update instead of
    // growing the list being walked.
    functions.swap(_mainThreadFunctions);
    for (auto& f : functions) f();

    for (size_t i = 0; i < _updates.size(); ++i) {
        Update u = _updates[i];
        // Checked per entry because an earlier callback in the same tick may have removed or
        // paused this target.
        if (u.removed || isTargetPaused(u.target)) continue;
        u.target->update(dt);
    }

    for (size_t i = 0; i < _timers.size(); ++i) {
        // The reference holds through the callback because schedule() adds to the pending list
        // during a tick.
        Timer& t = _timers[i];
        if (t.removed || isTargetPaused(t.target)) continue;
        tickTimer(t, dt);
    }

    _updating = false;
    purgeRemoved();
}

void Scheduler::purgeRemoved()
{
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.removed; }),
                  _timers.end());
    // A pending timer can be flagged before it ever ran, so it is dropped here.
    for (Timer& t : _pendingTimers)
        if (!t.removed) _timers.push_back(std::move(t));
    _pendingTimers.clear();

    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const Update& u) { return u.removed; }),
                   _updates.end());
    for (const Update& u : _pendingUpdates) {
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), u,
                                    [](const Update& a, const Update& b) { return a.priority < b.priority; });
        _updates.insert(pos, u);
    }
    _pendingUpdates.clear();
}

} // namespace engine
