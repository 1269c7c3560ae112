/*
 * Answers the dispatcher's questions about the node tree by asking the nodes, and numbers the
 * running scene depth first in drawing order.
 */
#include "engine/scene/SceneTree.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Children below zero, the node, the rest: the order they are drawn in.
void number(Node* node, std::unordered_map<const Node*, unsigned>& order, unsigned& next)
{
    // The loops below need ascending z order, since the first one stops at the first child not
    // below zero.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) number(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) number(children[i], order, next);
}
} // namespace

bool SceneTree::isRunning(const Node* node) const { return node->isRunning(); }

std::vector<Node*> SceneTree::childrenOf(const Node* node) const { return node->getChildren(); }

void SceneTree::numberInDrawOrder(std::unordered_map<const Node*, unsigned>& order) const
{
    unsigned next = 0;
    // With no running scene the map is left as it was.
    if (Node* scene = _runningScene()) number(scene, order, next);
}

} // namespace engine
