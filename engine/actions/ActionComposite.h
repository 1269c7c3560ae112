// Actions made of actions: delays, sequences, parallel spawns and repeats. Each splits its time so that every
// child is started, brought to t = 1 exactly once and stopped, in order, even when one frame spans several.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Children one after another. create(a, b, c, nullptr): the list ends at the first null, as usual.
class Sequence : public ActionInterval {
public:
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...}, true);
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return create(actions, false); }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second}, false);
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    size_t getActionCount() const { return _actions.size(); }

private:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions, bool nullEnds);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _starts;  // start time of each child in seconds from the sequence start
    size_t _next = 0;            // first child not finished yet
    bool _nextStarted = false;   // whether _actions[_next] has been started
};

// Children together; the spawn lasts as long as the longest. Shorter children finish (t = 1, stop) when their
// own time is up.
class Spawn : public ActionInterval {
public:
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...}, true);
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return create(actions, false); }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second}, false);
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions, bool nullEnds);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

// The inner action a fixed number of times; the inner action is restarted from the target's state each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned getTimes() const { return _times; }

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// The inner action again and again until stopped; time left over at the end of one round carries into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

} // namespace engine
