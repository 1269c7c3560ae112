// A scene with a physics world: the director steps the world once a frame through the scene's physics hook,
// and the debug overlay (F1 on the desktop) draws the world's shapes through the other hook.
#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

class PhysicsScene : public Scene {
public:
    static PhysicsScene* create();

    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

    void stepPhysics(float dt) override;
    void drawPhysicsDebug(Renderer* renderer) override;

protected:
    PhysicsScene() = default;
    ~PhysicsScene() override;
    bool init() override;

    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace engine
