// Collision shapes: circle, convex polygon, box and the edge family, each with a material, a group, three bit
// masks and a tag. A shape belongs to at most one body, which owns it; coordinates are in the body's space.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct cpShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;      // mass per square design unit
    float restitution = 0.5f;  // bounciness, multiplied with the other shape's
    float friction = 0.5f;     // multiplied with the other shape's

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
};

// The engine's default material.
inline constexpr PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT{0.1f, 0.5f, 0.5f};

class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, POLYGON, BOX, EDGESEGMENT, EDGEBOX, EDGEPOLYGON, EDGECHAIN };

    Type getType() const { return _type; }
    bool isEdge() const { return _type >= Type::EDGESEGMENT; }
    PhysicsBody* getBody() const { return _body; }

    void setMaterial(const PhysicsMaterial& material);
    const PhysicsMaterial& getMaterial() const { return _material; }
    void setDensity(float density);
    float getDensity() const { return _material.density; }
    void setRestitution(float restitution);
    float getRestitution() const { return _material.restitution; }
    void setFriction(float friction);
    float getFriction() const { return _material.friction; }

    // Square design units (edges count their thickness).
    float getArea() const { return _area; }
    // Moment of inertia about the body's origin for the given mass spread evenly over this shape.
    double momentForMass(double mass) const;
    // Where the shape sits in its body: the centre of a circle or box, the centroid of the others.
    Vec2 getOffset() const { return _offset; }

    // Shapes of the same non-zero group: a positive group always collides, a negative one never,
    // whatever the masks say. Other pairs follow the masks (see PhysicsWorld.h).
    void setGroup(int group) { _group = group; }
    int getGroup() const { return _group; }
    void setCategoryBitmask(int bitmask) { _categoryBitmask = bitmask; }
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setCollisionBitmask(int bitmask) { _collisionBitmask = bitmask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setContactTestBitmask(int bitmask) { _contactTestBitmask = bitmask; }
    int getContactTestBitmask() const { return _contactTestBitmask; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend struct PhysicsCallbacks;

    explicit PhysicsShape(Type type) : _type(type) {}
    ~PhysicsShape() override;
    // Takes ownership of a Chipmunk shape made without a body.
    void adopt(cpShape* shape);
    void applyMaterial();
    void setBody(PhysicsBody* body);
    const std::vector<cpShape*>& cpShapes() const { return _cpShapes; }

    Type _type;
    PhysicsBody* _body = nullptr;
    std::vector<cpShape*> _cpShapes;
    PhysicsMaterial _material;
    float _area = 0;
    Vec2 _offset;
    int _group = 0;
    int _categoryBitmask = -1;
    int _collisionBitmask = -1;
    int _contactTestBitmask = 0;
    int _tag = 0;
    uint64_t _joinOrder = 0;  // when the shape entered its world; later shapes come first in contacts
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::zero());
    float getRadius() const { return _radius; }

private:
    PhysicsShapeCircle() : PhysicsShape(Type::CIRCLE) {}
    float _radius = 0;
};

// Convex: the points may come in either winding; a non-convex list is replaced by its convex hull.
class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::zero(), float radius = 0.0f);
    static PhysicsShapePolygon* create(const std::vector<Vec2>& points,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::zero(), float radius = 0.0f)
    {
        return create(points.data(), static_cast<int>(points.size()), material, offset, radius);
    }
    // The hull's vertices in the body's space, counter-clockwise.
    std::vector<Vec2> getPoints() const;

protected:
    explicit PhysicsShapePolygon(Type type = Type::POLYGON) : PhysicsShape(type) {}
    bool initPolygon(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                     float radius);
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::zero(), float radius = 0.0f);
    const Size& getSize() const { return _size; }

private:
    PhysicsShapeBox() : PhysicsShapePolygon(Type::BOX) {}
    Size _size;
};

// Edges are thin walls made of segments; border is the wall's thickness.
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    Vec2 getPointA() const { return _a; }
    Vec2 getPointB() const { return _b; }

private:
    PhysicsShapeEdgeSegment() : PhysicsShape(Type::EDGESEGMENT) {}
    Vec2 _a, _b;
};

// A closed loop (EDGEBOX, EDGEPOLYGON) or an open chain (EDGECHAIN) of segments through the points.
class PhysicsShapeEdgePolygon : public PhysicsShape {
public:
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    static PhysicsShapeEdgePolygon* create(const std::vector<Vec2>& points,
                                           const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                           float border = 1.0f)
    {
        return create(points.data(), static_cast<int>(points.size()), material, border);
    }
    const std::vector<Vec2>& getPoints() const { return _points; }

protected:
    explicit PhysicsShapeEdgePolygon(Type type = Type::EDGEPOLYGON) : PhysicsShape(type) {}
    bool initEdges(const Vec2* points, int count, const PhysicsMaterial& material, float border, bool closed);
    std::vector<Vec2> _points;
};

// A rectangle of four edges centred on offset.
class PhysicsShapeEdgeBox : public PhysicsShapeEdgePolygon {
public:
    static PhysicsShapeEdgeBox* create(const Size& size,
                                       const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                       float border = 1.0f, const Vec2& offset = Vec2::zero());

private:
    PhysicsShapeEdgeBox() : PhysicsShapeEdgePolygon(Type::EDGEBOX) {}
};

class PhysicsShapeEdgeChain : public PhysicsShapeEdgePolygon {
public:
    static PhysicsShapeEdgeChain* create(const Vec2* points, int count,
                                         const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                         float border = 1.0f);
    static PhysicsShapeEdgeChain* create(const std::vector<Vec2>& points,
                                         const PhysicsMaterial& material = PHYSICSSHAPE_MATERIAL_DEFAULT,
                                         float border = 1.0f)
    {
        return create(points.data(), static_cast<int>(points.size()), material, border);
    }

private:
    PhysicsShapeEdgeChain() : PhysicsShapeEdgePolygon(Type::EDGECHAIN) {}
};

} // namespace engine
