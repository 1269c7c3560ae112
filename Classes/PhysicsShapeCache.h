// The play scene's shapes files: named body definitions read from property lists into one process-wide cache,
// and physics bodies built from a definition by name (toys by their number, the crane's body and arms).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace engine {
class Node;
class PhysicsBody;
class PhysicsShape;
} // namespace engine

class PhysicsShapeCache {
public:
    enum FixtureType { FIXTURE_POLYGON = 0, FIXTURE_CIRCLE = 1 };

    // One convex polygon of a fixture, in design units relative to the body's origin.
    struct Polygon {
        std::vector<engine::Vec2> vertices;
        int numVertices = 0;
    };

    struct FixtureData {
        FixtureType fixtureType = FIXTURE_POLYGON;
        float density = 0;
        float restitution = 0;
        float friction = 0;
        int tag = 0;
        int group = 0;
        int categoryMask = 0;
        int collisionMask = 0;
        int contactTestMask = 0;
        engine::Vec2 center;  // circles only
        float radius = 0;     // circles only
        std::vector<Polygon> polygons;  // polygons only
    };

    // Made and owned (one reference) by the cache.
    class BodyDef : public engine::Ref {
    public:
        engine::Vec2 anchorPoint;  // fractions of the sprite
        std::vector<FixtureData> fixtures;
        bool isDynamic = false;
        bool affectedByGravity = false;
        bool allowsRotation = false;
        float linearDamping = 0;
        float angularDamping = 0;
        float velocityLimit = 0;
        float angularVelocityLimit = 0;

    private:
        friend class PhysicsShapeCache;
        BodyDef() = default;
    };

    // Created on first use; destroyed at exit or by releaseInstance (tests start over with it).
    static PhysicsShapeCache* getInstance();
    static void releaseInstance();

    // Loads at the engine's content scale factor.
    bool addShapesWithFile(const std::string& plist);
    // True when the whole file was read. Coordinates and radii are divided by scale. A missing file changes
    // nothing; a file stopped by a bad fixture keeps the bodies and fixtures read before it.
    bool addShapesWithFile(const std::string& plist, float scale);
    // The definition of name, else of name cut before its last "." ("12.png" finds "12"), else null.
    BodyDef* getBodyDef(const std::string& name);
    // A new body (autoreleased) with every property and shape of the definition, or null when there is none:
    // callers check.
    engine::PhysicsBody* createBodyWithName(const std::string& name);
    // The body of name or, when the shapes files give none with a shape (a broken or missing file), a box of
    // the given size (design units) with the default material, so a machine still plays; logged once per name.
    engine::PhysicsBody* createBodyOrBox(const std::string& name, const engine::Size& box);
    // Puts a new body on the sprite and sets the sprite's anchor to the definition's; false without a definition.
    bool setBodyOnSprite(const std::string& name, engine::Node* sprite);
    // Forgets every body the file defines.
    bool removeShapesWithFile(const std::string& plist);
    bool removeAllShapes();

private:
    PhysicsShapeCache() = default;
    ~PhysicsShapeCache();
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    // The file's "bodies" dictionary, or false (logged, naming the caller) when the file is missing or not
    // of format 1.
    bool readBodies(const std::string& plist, engine::ValueMap& bodies, const char* function, int line);
    void setBodyProperties(engine::PhysicsBody* body, BodyDef* bd);
    void setShapeProperties(engine::PhysicsShape* shape, FixtureData* fd);
    void safeDeleteBodyDef(BodyDef* bd);

    std::unordered_map<std::string, BodyDef*> bodyDefs;  // each retained
    std::unordered_set<std::string> boxedNames;           // names that fell back to a box, logged once
};
