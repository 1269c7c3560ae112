// A contact between two shapes as the world reports it, and the listener that hears of contacts beginning.
// A contact lives only for the callback it is passed to.
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class PhysicsShape;
class PhysicsWorld;

struct PhysicsContactData {
    static constexpr int POINT_MAX = 2;
    Vec2 points[POINT_MAX];  // world coordinates
    int count = 0;
    Vec2 normal;             // unit, from shape A towards shape B
};

class PhysicsContact {
public:
    // The order is the world's (see PhysicsWorld.h): A joined the world after B.
    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    const PhysicsContactData* getContactData() const { return &_data; }
    PhysicsWorld* getWorld() const { return _world; }

private:
    friend struct PhysicsCallbacks;
    PhysicsContact(PhysicsWorld* world, PhysicsShape* a, PhysicsShape* b) : _world(world), _shapeA(a), _shapeB(b) {}

    PhysicsWorld* _world;
    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    PhysicsContactData _data;
};

class PhysicsContactListener : public Ref {
public:
    static PhysicsContactListener* create();

    // Called when two shapes start touching and either one's category is in the other's contact-test mask.
    // Answer false to veto the contact. May remove nodes and add or remove bodies and joints: those changes
    // wait until the step is over.
    std::function<bool(PhysicsContact& contact)> onContactBegin;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    PhysicsContactListener() = default;
    bool _enabled = true;
};

} // namespace engine
