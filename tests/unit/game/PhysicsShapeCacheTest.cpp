// The shapes cache: reading shapes files into definitions, building bodies by name, the name fallback, wrong
// formats, partial loads and removal. Each test writes its small property lists into a fresh folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PhysicsShapeCache.h"
#include "tests/support/Sandbox.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// One fixture as plistText writes it. The defaults describe a valid polygon fixture apart from its
// missing points, so a test sets just the values it is about.
struct Fixture {
    std::string type = "POLYGON";
    float density = 1, restitution = 0.3f, friction = 0.7f;
    int tag = 0, group = 0;
    // Masks are held in 64 bits because 4294967295, all 32 bits set, does not fit a signed int and
    // must reach the file as a positive number.
    long long category = 1, collision = 4294967295LL, contactTest = 0;
    std::vector<std::vector<Vec2>> polygons;  // POLYGON
    float radius = 0;                          // CIRCLE
    Vec2 position;                             // CIRCLE
};

// One entry of the bodies dictionary, keyed by its name. A body left without fixtures is still
// written, with an empty array.
struct Body {
    std::string name;
    Vec2 anchor{0.5f, 0.5f};
    bool dynamic = true, gravity = true, rotation = true;
    float linearDamping = 0.7f, angularDamping = 1, velocityLimit = 2000, angularVelocityLimit = 30;
    std::vector<Fixture> fixtures;
};

// Formats a point the way the shapes files store it, for example {0.4,0.25}. Two floats printed
// with %g take at most 12 characters each, so the text with its tags stays well inside the 64
// bytes.
std::string point(const Vec2& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "<string>{%g,%g}</string>", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// std::to_string writes six decimals, so 0.7f goes out as 0.700000; the tests compare such values
// with a float tolerance.
std::string real(const char* key, float v) { return "<key>" + std::string(key) + "</key><real>" + std::to_string(v) + "</real>"; }
std::string integer(const char* key, long long v) { return "<key>" + std::string(key) + "</key><integer>" + std::to_string(v) + "</integer>"; }
// The parentheses around the choice are needed because + binds tighter than ?:.
std::string boolean(const char* key, bool v) { return "<key>" + std::string(key) + "</key>" + (v ? "<true/>" : "<false/>"); }

// Builds a complete property list, keeping the bodies and fixtures in the order given, which the
// partial-load test depends on. Names and types go in unescaped, so they must not contain XML
// characters such as & or <.
std::string plistText(const std::vector<Body>& bodies, int format)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict>";
    for (const Body& b : bodies) {
        s += "<key>" + b.name + "</key><dict><key>anchorpoint</key>" + point(b.anchor);
        s += boolean("is_dynamic", b.dynamic) + boolean("affected_by_gravity", b.gravity) +
             boolean("allows_rotation", b.rotation);
        s += real("linear_damping", b.linearDamping) + real("angular_damping", b.angularDamping) +
             real("velocity_limit", b.velocityLimit) + real("angular_velocity_limit", b.angularVelocityLimit);
        s += "<key>fixtures</key><array>";
        for (const Fixture& f : b.fixtures) {
            s += "<dict>" + real("density", f.density) + real("restitution", f.restitution) +
                 real("friction", f.friction) + integer("tag", f.tag) + integer("group", f.group) +
                 integer("category_mask", f.category) + integer("collision_mask", f.collision) +
                 integer("contact_test_mask", f.contactTest);
            s += "<key>fixture_type</key><string>" + f.type + "</string>";
            // Every type other than CIRCLE takes the polygon branch. A made-up type such as BOX
            // therefore still gives well-formed XML, and its name is what the cache has to reject.
            if (f.type == "CIRCLE") {
                s += "<key>circle</key><dict>" + real("radius", f.radius) + "<key>position</key>" + point(f.position) +
                     "</dict>";
            } else {
                s += "<key>polygons</key><array>";
                for (const auto& polygon : f.polygons) {
                    s += "<array>";
                    for (const Vec2& p : polygon) s += point(p);
                    s += "</array>";
                }
                s += "</array>";
            }
            s += "</dict>";
        }
        s += "</array></dict>";
    }
    s += "</dict><key>metadata</key><dict>" + integer("format", format) + "</dict></dict></plist>\n";
    return s;
}

// A 20 by 20 square, so its area of 400 is also its mass at density 1. The triangle below has legs
// of 30 and 40 and an area of 600. Both list their corners counter-clockwise.
const std::vector<Vec2> kSquare = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
const std::vector<Vec2> kTriangle = {{0, 0}, {30, 0}, {0, 40}};

// The cache is a single shared instance, so isolation rests on TearDown: releasing it makes the
// next test begin without definitions, while the sandbox gives each test its own folder for files.
class ShapeCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.ok());
        dir = sandbox.path();
    }

    // Drains the pool as well, so that objects a test left there for automatic release are freed
    // before the next test starts.
    void TearDown() override
    {
        PhysicsShapeCache::releaseInstance();
        AutoreleasePool::getInstance().drain();
    }

    // The stream is a temporary that is destroyed at the end of its statement, so the file is
    // flushed and closed before the path is returned and loaded. Writing the same name again
    // replaces the file.
    std::string write(const std::string& name, const std::vector<Body>& bodies, int format = 1)
    {
        std::string path = dir + "/" + name;
        std::ofstream(path) << plistText(bodies, format);
        return path;
    }

    // The smallest usable body: one square at density 1, hence one shape and a mass of 400.
    static Body toy(const std::string& name)
    {
        Body b;
        b.name = name;
        Fixture f;
        f.polygons = {kSquare};
        b.fixtures = {f};
        return b;
    }

    // Fetches the instance on every use instead of keeping a pointer, so a test can release the
    // cache and carry on with a new one.
    PhysicsShapeCache* cache() { return PhysicsShapeCache::getInstance(); }

    testsupport::Sandbox sandbox{"shapecache"};
    std::string dir;
};

TEST_F(ShapeCacheTest, ABodyIsBuiltWithEveryPropertyAndShapeOfItsDefinition)
{
    Body b;
    b.name = "12";
    b.anchor = Vec2(0.4f, 0.25f);
    b.dynamic = true;
    // Gravity alone is switched off, so a reader that mixes it up with either of the other two
    // flags is caught.
    b.gravity = false;
    b.rotation = true;
    b.linearDamping = 0.7f;
    b.angularDamping = 1.5f;
    b.velocityLimit = 900;
    b.angularVelocityLimit = 12;
    Fixture two;  // one fixture, two convex parts
    two.density = 2;
    two.restitution = 0.25f;
    two.friction = 0.75f;
    two.tag = 5;
    two.group = -2;
    two.category = 2;
    two.collision = 4294967295LL;  // every bit
    two.contactTest = 6;
    // At density 2 the square and triangle weigh 2 x (400 + 600) = 2000. The circle of radius 8
    // adds about 201 at density 1, so the body should come to roughly 2201.
    two.polygons = {kSquare, kTriangle};
    Fixture round;
    round.type = "CIRCLE";
    round.density = 1;
    round.radius = 8;
    round.position = Vec2(3, 4);
    round.tag = 9;
    b.fixtures = {two, round};
    ASSERT_TRUE(cache()->addShapesWithFile(write("toyshape1.plist", {b}), 1.0f));

    PhysicsShapeCache::BodyDef* bd = cache()->getBodyDef("12");
    ASSERT_NE(bd, nullptr);
    EXPECT_EQ(bd->anchorPoint, Vec2(0.4f, 0.25f));
    ASSERT_EQ(bd->fixtures.size(), 2u);
    EXPECT_EQ(bd->fixtures[0].fixtureType, PhysicsShapeCache::FIXTURE_POLYGON);
    ASSERT_EQ(bd->fixtures[0].polygons.size(), 2u);
    EXPECT_EQ(bd->fixtures[0].polygons[1].numVertices, 3);
    EXPECT_EQ(bd->fixtures[0].polygons[1].vertices, kTriangle);
    // The file's 4294967295 has all 32 bits set, which reads as -1 in a signed mask. Clamping it
    // to the largest int would lose the top bit.
    EXPECT_EQ(bd->fixtures[0].collisionMask, -1);
    EXPECT_EQ(bd->fixtures[1].fixtureType, PhysicsShapeCache::FIXTURE_CIRCLE);

    PhysicsBody* body = cache()->createBodyWithName("12");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_TRUE(body->isRotationEnabled());
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.7f);
    EXPECT_FLOAT_EQ(body->getAngularDamping(), 1.5f);
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), 900);
    EXPECT_FLOAT_EQ(body->getAngularVelocityLimit(), 12);

    const auto& shapes = body->getShapes();
    ASSERT_EQ(shapes.size(), 3u);  // two polygons and the circle
    // Shapes follow the order of the fixtures. The first fixture supplies two of them, and both
    // must carry its tag, group, masks and material; the circle comes third.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i]->getType(), PhysicsShape::Type::POLYGON);
        EXPECT_EQ(shapes[i]->getTag(), 5);
        EXPECT_EQ(shapes[i]->getGroup(), -2);
        EXPECT_EQ(shapes[i]->getCategoryBitmask(), 2);
        EXPECT_EQ(shapes[i]->getCollisionBitmask(), -1);
        EXPECT_EQ(shapes[i]->getContactTestBitmask(), 6);
        EXPECT_FLOAT_EQ(shapes[i]->getMaterial().restitution, 0.25f);
        EXPECT_FLOAT_EQ(shapes[i]->getMaterial().friction, 0.75f);
    }
    auto* circle = dynamic_cast<PhysicsShapeCircle*>(shapes[2]);
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->getRadius(), 8);
    EXPECT_EQ(circle->getOffset(), Vec2(3, 4));
    EXPECT_EQ(circle->getTag(), 9);
    // The mass follows the shapes: density x area over all three.
    EXPECT_NEAR(body->getMass(), 2 * (400 + 600) + 1 * 3.14159265f * 64, 1e-2f);
}

TEST_F(ShapeCacheTest, APictureNameFindsTheBodyOfItsBaseName)
{
    ASSERT_TRUE(cache()->addShapesWithFile(write("toyshape2.plist", {toy("12"), toy("crane.body")})));
    struct Case {
        const char* asked;
        const char* found;  // null: none
    };
    // The full name is tried first, and if it is unknown the last dot and what follows are
    // dropped. So crane.body is found as it stands and crane.body.png loses just .png. A folder is
    // kept, which is why toy/12.png ends as toy/12 and finds nothing.
    const Case cases[] = {
        {"12", "12"},           {"12.png", "12"},           {"12.", "12"},
        {"crane.body", "crane.body"}, {"crane.body.png", "crane.body"}, {"toy/12.png", nullptr},
        {"13.png", nullptr},    {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        PhysicsShapeCache::BodyDef* bd = cache()->getBodyDef(c.asked);
        if (c.found) {
            // Compares pointers: the fallback must hand out the very definition stored under the
            // base name, not a copy of it.
            EXPECT_EQ(bd, cache()->getBodyDef(c.found));
            EXPECT_NE(bd, nullptr);
            EXPECT_NE(cache()->createBodyWithName(c.asked), nullptr);
        } else {
            EXPECT_EQ(bd, nullptr);
            // Opened after the direct lookup, so the one line counted comes from the attempt to
            // create a body.
            LogCapture log;
            EXPECT_EQ(cache()->createBodyWithName(c.asked), nullptr);
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }
}

TEST_F(ShapeCacheTest, CoordinatesAndRadiiAreDividedByTheScale)
{
    Body b = toy("7");
    Fixture round;
    round.type = "CIRCLE";
    round.radius = 10;
    round.position = Vec2(4, -6);
    b.fixtures.push_back(round);
    b.anchor = Vec2(0.5f, 0.1f);
    // With a scale of 2 the corner (10,10) becomes (5,5), the radius 10 becomes 5 and the centre
    // (4,-6) becomes (2,-3).
    ASSERT_TRUE(cache()->addShapesWithFile(write("big.plist", {b}), 2.0f));
    PhysicsShapeCache::BodyDef* bd = cache()->getBodyDef("7");
    ASSERT_NE(bd, nullptr);
    EXPECT_EQ(bd->fixtures[0].polygons[0].vertices[2], Vec2(5, 5));
    EXPECT_FLOAT_EQ(bd->fixtures[1].radius, 5);
    EXPECT_EQ(bd->fixtures[1].center, Vec2(2, -3));
    EXPECT_EQ(bd->anchorPoint, Vec2(0.5f, 0.1f));  // fractions of the picture are not scaled

    LogCapture log;
    // Dividing by a zero scale would give coordinates that are not finite, so the file is refused
    // as a whole and its body stays unknown.
    EXPECT_FALSE(cache()->addShapesWithFile(write("zero.plist", {toy("8")}), 0.0f));
    EXPECT_EQ(cache()->getBodyDef("8"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ShapeCacheTest, OnlyFormatOneIsReadAndAMissingFileChangesNothing)
{
    ASSERT_TRUE(cache()->addShapesWithFile(write("ok.plist", {toy("1")})));
    // The versions on either side of the supported one, so neither an older nor a newer file slips
    // through.
    for (int format : {0, 2}) {
        SCOPED_TRACE(format);
        LogCapture log;
        EXPECT_FALSE(cache()->addShapesWithFile(write("new.plist", {toy("2")}, format)));
        EXPECT_TRUE(log.hasLine("Assert failed: format not supported!"));
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[1].find("PhysicsShapeCache.cpp function:addShapesWithFile line:"), std::string::npos);
        EXPECT_NE(log.lines()[1].find(" line:"), std::string::npos);
        EXPECT_EQ(cache()->getBodyDef("2"), nullptr);
        // Removing by a file of an unsupported format reports failure, unlike removing by a
        // supported file whose bodies are already gone, which succeeds.
        EXPECT_FALSE(cache()->removeShapesWithFile(dir + "/new.plist"));
    }

    LogCapture log;
    EXPECT_FALSE(cache()->addShapesWithFile(dir + "/missing.plist"));
    // A missing file is an ordinary failure and does not raise the assertion used for a wrong
    // format. What was loaded earlier stays available.
    EXPECT_FALSE(log.contains("Assert failed"));
    EXPECT_NE(cache()->getBodyDef("1"), nullptr);
}

TEST_F(ShapeCacheTest, AnUnknownFixtureTypeStopsTheLoadButKeepsWhatWasRead)
{
    Body second = toy("b");
    Fixture box;
    box.type = "BOX";
    Fixture round;
    round.type = "CIRCLE";
    round.radius = 5;
    // The unknown type sits between two good fixtures. A single fixture left in b therefore shows
    // that reading stopped there, since skipping just the bad one would have kept the circle too.
    second.fixtures = {second.fixtures[0], box, round};
    std::string path = write("partial.plist", {toy("a"), second, toy("c")});

    LogCapture log;
    EXPECT_FALSE(cache()->addShapesWithFile(path));
    EXPECT_TRUE(log.contains("\"BOX\""));
    ASSERT_NE(cache()->getBodyDef("a"), nullptr);
    ASSERT_NE(cache()->getBodyDef("b"), nullptr);
    EXPECT_EQ(cache()->getBodyDef("b")->fixtures.size(), 1u);  // the polygon before the bad fixture
    EXPECT_EQ(cache()->getBodyDef("c"), nullptr);              // never reached
    // The part of b read before the stop is still enough to build from.
    PhysicsBody* body = cache()->createBodyWithName("b");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getShapes().size(), 1u);
}

TEST_F(ShapeCacheTest, LoadingAgainReplacesDefinitionsAndRemovalForgetsThem)
{
    std::string toys = write("toys.plist", {toy("1"), toy("2")});
    Body crane = toy("crane_body");
    crane.fixtures[0].density = 3;
    std::string cranes = write("cranes.plist", {crane});
    ASSERT_TRUE(cache()->addShapesWithFile(toys));
    // Loading the same file twice is allowed and succeeds both times.
    ASSERT_TRUE(cache()->addShapesWithFile(toys));
    ASSERT_TRUE(cache()->addShapesWithFile(cranes));
    // One square of area 400 at density 3 weighs 1200. The later definition with density 5 gives
    // 2000, so the mass tells which of the two was used.
    EXPECT_FLOAT_EQ(cache()->createBodyWithName("crane_body")->getMass(), 3 * 400);

    // A later file with the same name wins.
    Body heavier = crane;
    heavier.fixtures[0].density = 5;
    ASSERT_TRUE(cache()->addShapesWithFile(write("cranes2.plist", {heavier})));
    EXPECT_FLOAT_EQ(cache()->createBodyWithName("crane_body")->getMass(), 5 * 400);

    // Removal goes by the names in the given file, so the crane loaded from another file is
    // untouched.
    EXPECT_TRUE(cache()->removeShapesWithFile(toys));
    EXPECT_EQ(cache()->getBodyDef("1"), nullptr);
    EXPECT_EQ(cache()->getBodyDef("2"), nullptr);
    EXPECT_NE(cache()->getBodyDef("crane_body"), nullptr);
    EXPECT_TRUE(cache()->removeShapesWithFile(toys));  // nothing left to remove is fine

    LogCapture log;
    EXPECT_TRUE(cache()->removeAllShapes());
    EXPECT_TRUE(log.hasLine(" PEShapeCache removeAllbodys"));
    EXPECT_EQ(cache()->getBodyDef("crane_body"), nullptr);

    // Released, the cache says so too, and the next use starts empty.
    ASSERT_TRUE(cache()->addShapesWithFile(toys));
    // removeAllShapes has already logged the same text, so the capture is emptied to make the next
    // check see the line from the release.
    log.clear();
    PhysicsShapeCache::releaseInstance();
    EXPECT_TRUE(log.hasLine(" PEShapeCache removeAllbodys"));
    EXPECT_EQ(cache()->getBodyDef("1"), nullptr);
}

TEST_F(ShapeCacheTest, ASpriteGetsTheBodyAndTheDefinitionsAnchor)
{
    Body b = toy("5");
    b.anchor = Vec2(0.5f, 0.2f);
    ASSERT_TRUE(cache()->addShapesWithFile(write("anchor.plist", {b})));
    Node* sprite = Node::create();
    sprite->setContentSize(Size(100, 50));
    // Goes through the same name fallback as getBodyDef, so the picture name 5.png finds body 5.
    EXPECT_TRUE(cache()->setBodyOnSprite("5.png", sprite));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.2f));
    auto* body = dynamic_cast<PhysicsBody*>(sprite->getPhysicsBody());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getNode(), sprite);

    Node* other = Node::create();
    // An anchor set on purpose, so the check below can tell that a failed lookup leaves the node
    // as it was.
    other->setAnchorPoint(Vec2(1, 1));
    EXPECT_FALSE(cache()->setBodyOnSprite("6", other));
    EXPECT_EQ(other->getPhysicsBody(), nullptr);
    EXPECT_EQ(other->getAnchorPoint(), Vec2(1, 1));
}

TEST_F(ShapeCacheTest, MalformedFixturesGiveABodyWithoutTheBadShapes)
{
    Body b = toy("3");
    Fixture flat;  // a polygon of two points encloses nothing
    flat.polygons = {{{0, 0}, {10, 0}}};
    Fixture dot;
    dot.type = "CIRCLE";
    dot.radius = 0;
    b.fixtures.push_back(flat);
    b.fixtures.push_back(dot);
    // The load accepts both bad fixtures and reports success; they are left out when the body is
    // built, which leaves just the square from toy().
    ASSERT_TRUE(cache()->addShapesWithFile(write("odd.plist", {b})));
    PhysicsBody* body = cache()->createBodyWithName("3");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getShapes().size(), 1u);
}

} // namespace

// Covers the two ways a part can lack a usable body: 41 is unknown because its file cannot be
// parsed, while 42 loads without error but has no fixtures to build from. Both get a box of the
// given size, and 43 keeps the shape from its file.
TEST_F(ShapeCacheTest, ABrokenShapesFileLeavesEachPartItsPicturesBoxSoTheMachineStillPlays)
{
    std::string broken = dir + "/toyshape3.plist";
    std::ofstream(broken) << "<plist><dict><key>bodies</key><dict><key>41</key>";  // cut off mid-write
    Body empty;
    empty.name = "42";  // a body without a single fixture
    ASSERT_TRUE(cache()->addShapesWithFile(write("toyshape4.plist", {empty, toy("43")}), 1.0f));
    EXPECT_FALSE(cache()->addShapesWithFile(broken, 1.0f));

    engine::LogCapture log;
    // 41 is asked for twice to show that its fallback is logged the first time and works silently
    // afterwards.
    const struct {
        const char* name;
        bool fromFile;
    } cases[] = {{"41", false}, {"42", false}, {"43", true}, {"41", false}};
    for (const auto& c : cases) {
        PhysicsBody* body = cache()->createBodyOrBox(c.name, Size(60, 80));
        ASSERT_NE(body, nullptr) << c.name;
        ASSERT_EQ(body->getShapes().size(), 1u) << c.name;
        if (c.fromFile) continue;
        EXPECT_TRUE(body->isDynamic()) << c.name;
        // A dynamic body needs a positive mass to respond to forces, so the box must bring one
        // just as real shapes do.
        EXPECT_GT(body->getMass(), 0) << c.name;
    }
    EXPECT_EQ(log.count("PhysicsShapeCache: no usable body \"41\" in the shapes files; using a 60 x 80 box"), 1u)
        << "logged once per name";
    EXPECT_TRUE(log.contains("no usable body \"42\""));
    EXPECT_FALSE(log.contains("no usable body \"43\""));
}
