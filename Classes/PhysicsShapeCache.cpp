// Reading shapes files (format 1) and building bodies from their definitions. Bodies of a file are read in
// name order, so a file that stops part-way always keeps the same bodies.
#include "PhysicsShapeCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Node.h"

using engine::LogLevel;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

namespace {

PhysicsShapeCache* g_instance = nullptr;

// Our pictures are made at the design resolution, so the engine's content scale factor is 1.
constexpr float kContentScaleFactor = 1.0f;

// Looks a key up without inserting it. A missing key yields one shared empty Value, so lookups can
// be chained without a check at each level. The result is a reference into the map and is valid
// only as long as that map is.
const Value& field(const ValueMap& map, const char* key)
{
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// "{x,y}" (spaces allowed); anything else reads as (0, 0) and is logged.
Vec2 pointFrom(const Value& value, const std::string& plist)
{
    // For "{12.5, -3}" the brace is at 0, the comma at 5 and the closing brace at 9, so the parts
    // are "12.5" and " -3". strtof skips the leading space itself.
    std::string text = value.asString();
    size_t open = text.find('{');
    size_t comma = text.find(',', open == std::string::npos ? 0 : open);
    size_t close = text.rfind('}');
    if (open != std::string::npos && comma != std::string::npos && close != std::string::npos && open < comma &&
        comma < close) {
        std::string xs = text.substr(open + 1, comma - open - 1);
        std::string ys = text.substr(comma + 1, close - comma - 1);
        char* endX = nullptr;
        char* endY = nullptr;
        float x = std::strtof(xs.c_str(), &endX);
        float y = std::strtof(ys.c_str(), &endY);
        auto onlySpaces = [](const char* p) {
            while (*p == ' ' || *p == '\t') ++p;
            return *p == '\0';
        };
        // Each part must hold a number and nothing after it but blanks. "{,5}" fails because
        // strtof consumed nothing, "{1,2,3}" because ",3" is left over, and "{inf,0}" because the
        // value is not finite.
        if (endX != xs.c_str() && endY != ys.c_str() && onlySpaces(endX) && onlySpaces(endY) && std::isfinite(x) &&
            std::isfinite(y)) {
            return {x, y};
        }
    }
    engine::logAt(LogLevel::Warning, "PhysicsShapeCache: %s: \"%s\" is not a point, using {0,0}", plist.c_str(),
                  text.c_str());
    return {};
}

// Masks are 32 bits; a file may write all bits as -1 or as 4294967295.
int maskFrom(const Value& value) { return static_cast<int>(static_cast<uint32_t>(value.asInt64())); }

void releaseAtExit() { PhysicsShapeCache::releaseInstance(); }

} // namespace

// Created on first use. The static flag outlives the instance, so a cache made again after
// releaseInstance does not register a second exit handler; the one registered deletes whichever
// instance exists at exit.
PhysicsShapeCache* PhysicsShapeCache::getInstance()
{
    if (!g_instance) {
        g_instance = new PhysicsShapeCache();
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(releaseAtExit);
        }
    }
    return g_instance;
}

// Clearing the pointer lets a later getInstance start over with an empty cache, whose shapes files
// must then be added again. Calling this twice is harmless, as deleting null does nothing.
void PhysicsShapeCache::releaseInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

PhysicsShapeCache::~PhysicsShapeCache() { removeAllShapes(); }

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist)
{
    return addShapesWithFile(plist, kContentScaleFactor);
}

// Shared by adding and removing. The function name and line are passed in so the log points at the
// caller and not at this helper. The bodies are copied out, because the dictionary they come from
// ends with this call.
bool PhysicsShapeCache::readBodies(const std::string& plist, ValueMap& bodies, const char* function, int line)
{
    ValueMap dict = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
    if (dict.empty()) return false;  // the file utilities have said why
    int format = field(field(dict, "metadata").asValueMap(), "format").asInt();
    if (format != 1) {
        engine::log("Assert failed: %s", "format not supported!");
        engine::logAt(LogLevel::Error, "%s function:%s line:%d", __FILE__, function, line);
        return false;
    }
    bodies = field(dict, "bodies").asValueMap();
    return true;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist, float scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // infinity needs the second test. Coordinates are divided by the scale further down.
    if (!(scale > 0) || !std::isfinite(scale)) {
        engine::logAt(LogLevel::Error, "PhysicsShapeCache: %s: scale %f must be above 0", plist.c_str(),
                      static_cast<double>(scale));
        return false;
    }
    ValueMap bodies;
    if (!readBodies(plist, bodies, __func__, __LINE__)) return false;

    std::vector<std::string> names;
    names.reserve(bodies.size());
    for (const auto& entry : bodies) names.push_back(entry.first);
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // The names come from this same map, so the lookup never inserts an entry. The reference
        // stays valid through the loop because the map is not changed.
        const ValueMap& bodyData = bodies[name].asValueMap();
        auto* bd = new BodyDef();
        // A name already loaded, from this file or another, is replaced: the later definition
        // wins. The old one is released before its slot is overwritten, so a BodyDef pointer
        // obtained earlier must not be used after a reload.
        auto it = bodyDefs.find(name);
        if (it != bodyDefs.end()) {
            safeDeleteBodyDef(it->second);
            it->second = bd;
        } else {
            // The definition enters the map before its fields are read. The cache thus owns it
            // from the start, and the early return below leaks nothing.
            bodyDefs.emplace(name, bd);
        }

        // Not divided by the scale, unlike the vertices, radius and centre below: an anchor is a
        // fraction of the node's size and not a length.
        bd->anchorPoint = pointFrom(field(bodyData, "anchorpoint"), plist);
        bd->isDynamic = field(bodyData, "is_dynamic").asBool();
        bd->affectedByGravity = field(bodyData, "affected_by_gravity").asBool();
        bd->allowsRotation = field(bodyData, "allows_rotation").asBool();
        bd->linearDamping = field(bodyData, "linear_damping").asFloat();
        bd->angularDamping = field(bodyData, "angular_damping").asFloat();
        bd->velocityLimit = field(bodyData, "velocity_limit").asFloat();
        bd->angularVelocityLimit = field(bodyData, "angular_velocity_limit").asFloat();

        for (const Value& fixtureValue : field(bodyData, "fixtures").asValueVector()) {
            const ValueMap& fixtureData = fixtureValue.asValueMap();
            FixtureData fd;
            fd.density = field(fixtureData, "density").asFloat();
            fd.restitution = field(fixtureData, "restitution").asFloat();
            fd.friction = field(fixtureData, "friction").asFloat();
            fd.tag = field(fixtureData, "tag").asInt();
            fd.group = field(fixtureData, "group").asInt();
            fd.categoryMask = maskFrom(field(fixtureData, "category_mask"));
            fd.collisionMask = maskFrom(field(fixtureData, "collision_mask"));
            fd.contactTestMask = maskFrom(field(fixtureData, "contact_test_mask"));

            std::string type = field(fixtureData, "fixture_type").asString();
            if (type == "POLYGON") {
                fd.fixtureType = FIXTURE_POLYGON;
                for (const Value& polygonValue : field(fixtureData, "polygons").asValueVector()) {
                    Polygon polygon;
                    for (const Value& pointValue : polygonValue.asValueVector()) {
                        // With a scale of 2 the point {100,50} is stored as (50, 25). The scaling
                        // happens once, at loading, so building a body later needs no scale.
                        polygon.vertices.push_back(pointFrom(pointValue, plist) / scale);
                    }
                    polygon.numVertices = static_cast<int>(polygon.vertices.size());
                    fd.polygons.push_back(std::move(polygon));
                }
            } else if (type == "CIRCLE") {
                fd.fixtureType = FIXTURE_CIRCLE;
                const ValueMap& circle = field(fixtureData, "circle").asValueMap();
                fd.radius = field(circle, "radius").asFloat() / scale;
                fd.center = pointFrom(field(circle, "position"), plist) / scale;
            } else {
                engine::logAt(LogLevel::Error, "PhysicsShapeCache: %s: body \"%s\" has a fixture of type \"%s\"",
                              plist.c_str(), name.c_str(), type.c_str());
                // An unknown type ends the whole file, without undoing what was read. Bodies
                // earlier in name order stay, this one keeps the fixtures already added, and later
                // names are not touched.
                return false;
            }
            bd->fixtures.push_back(std::move(fd));
        }
    }
    return true;
}

// The exact name is tried first, then the name without its last extension, so a picture's file
// name finds its body: "crane.png" falls back to "crane", and "a.b.png" to "a.b" but not to "a".
// The cache keeps ownership of the result.
PhysicsShapeCache::BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name)
{
    auto it = bodyDefs.find(name);
    if (it != bodyDefs.end()) return it->second;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return nullptr;
    it = bodyDefs.find(name.substr(0, dot));
    return it != bodyDefs.end() ? it->second : nullptr;
}

void PhysicsShapeCache::setBodyProperties(engine::PhysicsBody* body, BodyDef* bd)
{
    body->setGravityEnable(bd->affectedByGravity);
    body->setDynamic(bd->isDynamic);
    body->setRotationEnable(bd->allowsRotation);
    body->setLinearDamping(bd->linearDamping);
    body->setAngularDamping(bd->angularDamping);
    body->setVelocityLimit(bd->velocityLimit);
    body->setAngularVelocityLimit(bd->angularVelocityLimit);
}

// Applied to each shape separately, since group, masks and tag belong to shapes and not to the
// body. All polygons of a fixture get the same values.
void PhysicsShapeCache::setShapeProperties(engine::PhysicsShape* shape, FixtureData* fd)
{
    shape->setGroup(fd->group);
    shape->setCategoryBitmask(fd->categoryMask);
    shape->setCollisionBitmask(fd->collisionMask);
    shape->setContactTestBitmask(fd->contactTestMask);
    shape->setTag(fd->tag);
}

engine::PhysicsBody* PhysicsShapeCache::createBodyOrBox(const std::string& name, const engine::Size& box)
{
    // Looking first avoids the warning createBodyWithName would log for an unknown name; the
    // failure is reported below instead.
    engine::PhysicsBody* body = getBodyDef(name) ? createBodyWithName(name) : nullptr;
    // A body can exist and still have no shapes, when its definition has no fixtures or the engine
    // refused them all. It could not collide with anything, so it counts as unusable too.
    if (body && !body->getShapes().empty()) return body;
    // insert reports true only the first time a name is added, so the error is logged once per
    // name however many boxes are made for it.
    if (boxedNames.insert(name).second)
        engine::logAt(LogLevel::Error,
                      "PhysicsShapeCache: no usable body \"%s\" in the shapes files; using a %.0f x %.0f box",
                      name.c_str(), box.width, box.height);
    return engine::PhysicsBody::createBox(box);
}

// Builds a new body on every call, so the same definition can serve many nodes. Returns null only
// for an unknown name; a body whose shapes were all refused is still returned, and createBodyOrBox
// checks for that.
engine::PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name)
{
    BodyDef* bd = getBodyDef(name);
    if (!bd) {
        engine::logAt(LogLevel::Warning, "PhysicsShapeCache: no body named \"%s\"", name.c_str());
        return nullptr;
    }
    engine::PhysicsBody* body = engine::PhysicsBody::create();
    setBodyProperties(body, bd);
    for (FixtureData& fd : bd->fixtures) {
        engine::PhysicsMaterial material(fd.density, fd.restitution, fd.friction);
        if (fd.fixtureType == FIXTURE_CIRCLE) {
            // A shape the engine refuses (a radius of 0, a polygon without area) is left out; it has logged why.
            if (auto* shape = engine::PhysicsShapeCircle::create(fd.radius, material, fd.center)) {
                setShapeProperties(shape, &fd);
                body->addShape(shape);
            }
        } else {
            // A fixture may consist of several polygons, and each becomes its own shape with the
            // fixture's material. A refused polygon is skipped while the others are still added.
            for (const Polygon& polygon : fd.polygons) {
                auto* shape = engine::PhysicsShapePolygon::create(polygon.vertices.data(), polygon.numVertices,
                                                                  material, fd.center, 0.0f);
                if (!shape) continue;
                setShapeProperties(shape, &fd);
                body->addShape(shape);
            }
        }
    }
    return body;
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, engine::Node* sprite)
{
    if (!sprite) return false;
    engine::PhysicsBody* body = createBodyWithName(name);
    if (!body) return false;
    sprite->setPhysicsBody(body);
    // The definition is certain to be found here, because createBodyWithName has just succeeded
    // with the same name. Setting its anchor makes the picture line up with the shapes.
    sprite->setAnchorPoint(getBodyDef(name)->anchorPoint);
    return true;
}

bool PhysicsShapeCache::removeShapesWithFile(const std::string& plist)
{
    ValueMap bodies;
    if (!readBodies(plist, bodies, __func__, __LINE__)) return false;
    // The file is read again only for its body names. Entries are matched by name alone, so a
    // definition that another file has since replaced is removed as well; names not in the cache
    // are passed over.
    for (const auto& entry : bodies) {
        auto it = bodyDefs.find(entry.first);
        if (it == bodyDefs.end()) continue;
        safeDeleteBodyDef(it->second);
        bodyDefs.erase(it);
    }
    return true;
}

bool PhysicsShapeCache::removeAllShapes()
{
    engine::log("%s", " PEShapeCache removeAllbodys");
    // Releases every definition first and clears the map afterwards, so no released pointer stays
    // reachable. The destructor relies on this too.
    for (auto& entry : bodyDefs) safeDeleteBodyDef(entry.second);
    bodyDefs.clear();
    return true;
}

void PhysicsShapeCache::safeDeleteBodyDef(BodyDef* bd)
{
    // The fixtures, their polygons and vertices go with the definition.
    if (bd) bd->release();
}
