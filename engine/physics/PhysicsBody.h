// A rigid body attached to a node: the node owns it, the body follows the node into and out of its scene's
// world, writes its pose back to the node after every step, and follows the node when the game moves it.
#pragma once

#include <vector>

#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Node.h"

struct cpBody;

namespace engine {

class PhysicsJoint;
class PhysicsWorld;

class PhysicsBody : public NodeBodyLink {
public:
    // A dynamic body without shapes.
    static PhysicsBody* create();
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::zero());
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::zero());
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::zero());
    // Edge bodies start static.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                      float border = 1.0f, const Vec2& offset = Vec2::zero());
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeChain(const Vec2* points, int count,
                                        const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                        float border = 1.0f);

    // --- shapes: the body retains them; adding or removing one recomputes mass and moment ---
    PhysicsShape* addShape(PhysicsShape* shape);
    void removeShape(PhysicsShape* shape);
    void removeShape(int tag);
    void removeAllShapes();
    const std::vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getShape(int tag) const;
    PhysicsShape* getFirstShape() const { return _shapes.empty() ? nullptr : _shapes.front(); }

    // --- kind and mass ---
    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    // A kinematic (dynamic) body is driven by the game: it moves at the velocity it is given, pushes what it
    // meets and is never pushed back; gravity and damping leave it alone, its limits still hold.
    void setKinematic(bool kinematic);
    bool isKinematic() const { return _kinematic; }
    // Without an explicit mass a body weighs the sum of density x area of its shapes. An explicit mass
    // stays as set; the moment is always recomputed from the shapes with that mass spread by area.
    // A static body keeps the value for when it turns dynamic.
    void setMass(float mass);
    float getMass() const;
    float getMoment() const;
    void setGravityEnable(bool enable) { _gravityEnabled = enable; }
    bool isGravityEnabled() const { return _gravityEnabled; }
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // --- damping and limits: applied in the velocity integration of every sub-step (see PhysicsWorld.h) ---
    // Per second: each sub-step scales the velocity by 1 / (1 + dt x damping).
    void setLinearDamping(float damping);
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }
    // Design units per second; unlimited by default.
    void setVelocityLimit(float limit);
    float getVelocityLimit() const { return _velocityLimit; }
    // Radians per second; unlimited by default. 0 stops rotation by integration (impulses still turn it).
    void setAngularVelocityLimit(float limit);
    float getAngularVelocityLimit() const { return _angularVelocityLimit; }
    // Design units per second the body may travel in a step, whatever the solver's impulses gave it (the
    // velocity limit bounds only what integration adds); unlimited by default. Keeps a body that the solver
    // kicks out of a deep overlap from jumping through walls in one step.
    void setTravelSpeedLimit(float limit);
    float getTravelSpeedLimit() const { return _travelSpeedLimit; }
    // The bodies in contact with this one as of the last step (each once).
    std::vector<PhysicsBody*> getTouchingBodies() const;

    // --- motion: velocity in design units per second, angular velocity in radians per second, counter-clockwise ---
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setAngularVelocity(float radiansPerSecond);
    float getAngularVelocity() const;
    // An impulse (mass x velocity) at a point in the body's space.
    void applyImpulse(const Vec2& impulse, const Vec2& localPoint = Vec2::zero());

    // --- pose, in world (scene) coordinates; the body's origin is its node's anchor point ---
    Vec2 getPosition() const;
    // Degrees clockwise, like a node's rotation: minus the body's angle.
    float getRotation() const;
    Vec2 local2World(const Vec2& localPoint) const;
    Vec2 world2Local(const Vec2& worldPoint) const;

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    Node* getNode() const { return _node; }
    PhysicsWorld* getWorld() const { return _world; }
    const std::vector<PhysicsJoint*>& getJoints() const { return _joints; }
    // Leaves the world (and drops its joints) until its node enters a physics scene again.
    void removeFromWorld();

    // --- NodeBodyLink ---
    void onNodeEnter(Node* node) override;
    void onNodeExit(Node* node) override;
    void onNodeTransformChanged(Node* node) override;
    void onDetach(Node* node) override;

protected:
    friend class PhysicsShape;
    friend class PhysicsWorld;
    friend class PhysicsJoint;
    friend class PhysicsJointDistance;
    friend class PhysicsJointRotaryLimit;
    friend class PhysicsJointMotor;
    friend struct PhysicsBodyAccess;

    PhysicsBody();
    ~PhysicsBody() override;

    cpBody* cpBodyHandle() const { return _cpBody; }
    // Recomputes mass and moment from the shapes (when dynamic).
    void updateMass();
    // Brings Chipmunk in line with this body's world, kind and shapes; runs now or after the current step.
    void reconcile();
    void reconcileNow();
    // Moves the body to its node's pose (now, or after the step when the world is stepping).
    void syncFromNode();
    void applyNodePose();
    // Writes the body's pose into its node.
    void syncToNode();
    // The world whose step must not be disturbed: the one holding the body in its space, or its own.
    PhysicsWorld* lockingWorld() const;

    static void integrateVelocity(cpBody* body, double gravityX, double gravityY, double dt);
    static void integratePosition(cpBody* body, double dt);

    cpBody* _cpBody = nullptr;
    Node* _node = nullptr;
    PhysicsWorld* _world = nullptr;
    std::vector<PhysicsShape*> _shapes;
    std::vector<PhysicsJoint*> _joints;
    bool _dynamic = true;
    bool _kinematic = false;
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    bool _massSet = false;
    float _mass = 0;
    float _linearDamping = 0;
    float _angularDamping = 0;
    float _velocityLimit;
    float _angularVelocityLimit;
    float _travelSpeedLimit;
    int _tag = 0;
};

} // namespace engine
