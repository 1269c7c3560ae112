// Per-frame updates and timers on the scene clock. Safe to schedule and unschedule from inside a callback:
// changes made during a tick take effect at once for removals and on the next tick for additions.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFFu;

    // Calls target->update(dt) once a frame, lower priority first, before the timers.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // A timer: first call after delay + interval (interval 0: every frame), then every interval, repeat more times.
    // The same (target, key) replaces the earlier timer's interval and keeps its elapsed time.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every update and timer by dt seconds of scene time.
    void update(float dt);
    void setTimeScale(float scale) { _timeScale = scale; }

    // Runs a function once on the main thread at the start of the next update.
    void performInMainThread(std::function<void()> function);

private:
    struct Update {
        Node* target;
        int priority;
        bool paused;
        bool removed;
    };
    struct Timer {
        Callback callback;
        void* target;
        std::string key;
        double interval;
        unsigned repeat;      // extra calls after the first; REPEAT_FOREVER for ever
        double delay;
        double elapsed = -1;  // -1 until the first tick; double so 60 frames of 1/60 s make a full second
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool paused = false;
        bool removed = false;
    };

    void tickTimer(Timer& timer, float dt);
    void purgeRemoved();

    std::vector<Update> _updates;
    std::vector<Update> _pendingUpdates;
    std::vector<Timer> _timers;
    std::vector<Timer> _pendingTimers;
    std::vector<void*> _pausedTargets;
    std::vector<std::function<void()>> _mainThreadFunctions;
    float _timeScale = 1.0f;
    bool _updating = false;
};

} // namespace engine
