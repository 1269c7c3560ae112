// The per-frame action runner. Slots of removed actions are nulled rather than erased while the manager is
// busy, and emptied targets are released only once nothing is iterating, so re-entrant calls stay safe.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Runs actions on nodes, frame by frame. Each target with actions has one Element with its action
// slots and a paused flag; the manager retains the target once per Element and the action once per
// slot. update() steps the slots, removals go through detach(), which empties a slot, and purge()
// closes the gaps and drops empty Elements. _busy counts the loops under way: code that steps or
// detaches raises it first, lowers it afterwards and then calls purge(), which does nothing until
// the count is zero.
ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logAt(LogLevel::Error, "ActionManager: addAction needs an action and a target");
        return;
    }
    if (action->getTarget()) {
        logAt(LogLevel::Error, "ActionManager: the action is already running; run a clone() on another node");
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        // Counts only for a target that has no Element yet; later additions keep the pause state
        // already there.
        created->paused = paused;
        target->retain();
        element = created.get();
        _byTarget[target] = element;
        _elements.push_back(std::move(created));
    }
    action->retain();
    element->actions.push_back(action);
    // Comes last, because the start may call back and remove the action, and the purge can then
    // free element.
    action->startWithTarget(target);
}

void ActionManager::detach(Element* element, size_t index)
{
    Action* action = element->actions[index];
    if (!action)
        return;
    // Emptied before stop(), so a removal made from inside it finds no action here and cannot stop
    // or release it twice. Callers hold _busy up, which keeps element alive meanwhile.
    element->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::purge()
{
    if (_busy > 0)
        return;
    std::vector<Node*> emptied;
    for (auto& element : _elements) {
        auto& actions = element->actions;
        // Survivors keep their order: slots A, null, B become A, B.
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            emptied.push_back(element->target);
            _byTarget.erase(element->target);
        }
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->actions.empty(); }),
                    _elements.end());
    // Last: releasing may free a node, whose clean-up may call back into this manager.
    for (Node* target : emptied)
        target->release();
}

void ActionManager::removeAllActions()
{
    ++_busy;
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element* element = _elements[i].get();
        for (size_t j = 0; j < element->actions.size(); ++j)
            detach(element, j);
    }
    --_busy;
    purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    ++_busy;
    // The size is read again each time, so an action that stop() adds to this target is removed as
    // well.
    for (size_t j = 0; j < element->actions.size(); ++j)
        detach(element, j);
    --_busy;
    purge();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Element* element = find(action->getOriginalTarget());
    if (!element)
        return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end())
        return;
    ++_busy;
    // Passed as an index, since stop() may append to the vector and invalidate the iterator.
    detach(element, static_cast<size_t>(it - element->actions.begin()));
    --_busy;
    purge();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    ++_busy;
    for (size_t j = 0; j < element->actions.size(); ++j) {
        // Emptied slots can still be present while an outer loop is busy. Only the first match is
        // removed.
        if (element->actions[j] && element->actions[j]->getTag() == tag) {
            detach(element, j);
            break;
        }
    }
    --_busy;
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = find(target);
    if (!element)
        return nullptr;
    for (Action* action : element->actions)
        if (action && action->getTag() == tag)
            return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    size_t total = 0;
    for (const auto& element : _elements)
        total += getNumberOfRunningActionsInTarget(element->target);
    return total;
}

void ActionManager::pauseTarget(Node* target)
{
    // A target without actions has nowhere to keep the flag, so pausing it does not affect actions
    // added later.
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    ++_busy;
    // Indices, not iterators: callbacks may append targets and actions while we walk them.
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element* element = _elements[i].get();
        // paused is read before each step, so a callback that pauses its node holds back the
        // node's remaining actions in this same frame.
        for (size_t j = 0; j < element->actions.size() && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (!action)
                continue;
            // step() may get the action removed, which gives up the manager's reference; this one
            // keeps it alive for the checks that follow.
            action->retain();
            action->step(dt);
            // A changed slot means the action was removed during step() and detached there. The
            // index still fits because nothing is compacted while _busy is up.
            if (element->actions[j] == action && action->isDone())
                detach(element, j);
            action->release();
        }
    }
    --_busy;
    purge();
}

} // namespace engine
