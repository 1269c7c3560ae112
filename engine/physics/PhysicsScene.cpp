// The scene owns its world; bodies of its nodes join the world as the nodes enter.
#include "engine/physics/PhysicsScene.h"

#include "engine/base/Create.h"

namespace engine {

PhysicsScene* PhysicsScene::create()
{
    return engine::create(new PhysicsScene(), &PhysicsScene::init);
}

PhysicsScene::~PhysicsScene() = default;

bool PhysicsScene::init()
{
    if (!Scene::init()) return false;
    _physicsWorld = std::make_unique<PhysicsWorld>(this);
    return true;
}

void PhysicsScene::stepPhysics(float dt)
{
    if (_physicsWorld && _physicsWorld->isAutoStep()) _physicsWorld->step(dt);
}

void PhysicsScene::drawPhysicsDebug(Renderer* renderer)
{
    if (_physicsWorld && renderer) _physicsWorld->debugDraw(renderer);
}

} // namespace engine
