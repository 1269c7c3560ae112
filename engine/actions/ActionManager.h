// Runs every action of every node once a frame. It retains each running action and its target, so a callback
// may remove the node, stop actions or run new ones in the middle of an update without anything being freed
// under the running step.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneContext.h"

namespace engine {

class Action;
class Node;

class ActionManager : public ActionRunner {
public:
    ActionManager() = default;
    ~ActionManager() override;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. paused applies when the target has no running actions yet (the node is
    // not in a running scene); otherwise the target's current paused state holds. An action already running
    // (here or inside another action) is refused with a log line: run a clone() instead.
    void addAction(Action* action, Node* target, bool paused) override;
    // Removed actions are stopped at once (their target becomes null); one removed from inside its own step
    // stays alive until that step returns.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target) override;
    void removeAction(Action* action) override;
    // The first running action with the tag.
    void removeActionByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt, targets in the order they first got an action,
    // actions in the order they were run. An action run during the update on the target being visited, or on a
    // target not visited yet this frame, takes its first step in the same update.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;         // retained while the element exists
        std::vector<Action*> actions;   // retained; null where an action was removed while the manager was busy
        bool paused = false;
    };

    Element* find(const Node* target) const;
    void detach(Element* element, size_t index);
    void purge();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    // Above 0 while an update or a removal is in progress: emptied elements are dropped only when it falls to 0.
    int _busy = 0;
};

} // namespace engine
