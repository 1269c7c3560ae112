// The root of a running tree. Scenes replace each other through the director; a scene with physics
// (engine/physics) steps its world and draws its debug overlay through the two hooks below.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    // Called by the director once a frame between actions and the visit.
    virtual void stepPhysics(float dt) { (void)dt; }
    virtual void drawPhysicsDebug(Renderer* renderer) { (void)renderer; }

protected:
    Scene();
    bool init() override;
};

} // namespace engine
