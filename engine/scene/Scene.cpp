/*
 * Builds a scene node whose size is taken once, at init, from the installed context's visible
 * size.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/scene/SceneContext.h"

namespace engine {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Scene* Scene::create()
{
    return engine::create(new Scene(), &Scene::init);
}

bool Scene::init()
{
    setContentSize(SceneContext::get().visibleSize());
    return true;
}

} // namespace engine
