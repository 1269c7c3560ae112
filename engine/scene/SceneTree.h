// The node tree as the event dispatcher sees it: the scene the main loop runs right now, walked in drawing order.
#pragma once

#include <functional>

#include "engine/events/EventDispatcher.h"

namespace engine {

class SceneTree : public ListenerTree {
public:
    explicit SceneTree(std::function<Node*()> runningScene) : _runningScene(std::move(runningScene)) {}

    bool isRunning(const Node* node) const override;
    std::vector<Node*> childrenOf(const Node* node) const override;
    void numberInDrawOrder(std::unordered_map<const Node*, unsigned>& order) const override;

private:
    std::function<Node*()> _runningScene;
};

} // namespace engine
