// Finds a scene's own layer in the running scene, for code that outlives a scene change (host callbacks,
// capture callbacks, tests): null when that scene is not the one on screen.
#pragma once

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

template <class SceneLayer>
SceneLayer* runningLayer()
{
    if (!engine::Director::hasInstance()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<SceneLayer*>(child)) return layer;
    return nullptr;
}
