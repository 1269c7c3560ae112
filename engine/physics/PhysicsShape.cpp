// Shape construction over Chipmunk shapes. Chipmunk never sees a shape's density: the body works out its
// own mass and moment (PhysicsBody::updateMass), so Chipmunk's automatic mass accumulation stays off.
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// False if either coordinate is NaN or infinite.
bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

// cpShapeFree does not take a shape out of a space, so these shapes must have left theirs by now,
// or the space would keep pointers to freed memory.
PhysicsShape::~PhysicsShape()
{
    for (cpShape* shape : _cpShapes) cpShapeFree(shape);
}

void PhysicsShape::adopt(cpShape* shape)
{
    // The user data is the way back from a Chipmunk shape to its wrapper, which the contact
    // callbacks rely on. An edge loop adopts one Chipmunk shape per segment, so several of them
    // can lead to the same wrapper.
    cpShapeSetUserData(shape, this);
    _cpShapes.push_back(shape);
}

// Density is left out on purpose: it only reaches Chipmunk through the mass the body works out.
void PhysicsShape::applyMaterial()
{
    for (cpShape* shape : _cpShapes) {
        cpShapeSetElasticity(shape, _material.restitution);
        cpShapeSetFriction(shape, _material.friction);
    }
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    _material = material;
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as
    // well. Infinity passes the first test and is stopped by the second.
    if (!(_material.density >= 0) || !std::isfinite(_material.density)) {
        logAt(LogLevel::Warning, "PhysicsShape: density %f is not a finite number >= 0, using 0",
              static_cast<double>(material.density));
        _material.density = 0;
    }
    applyMaterial();
    // The body's mass depends on its shapes' densities, so it has to be worked out again. While a
    // shape is being built it has no body yet and this is skipped.
    if (_body) _body->updateMass();
}

// Goes through setMaterial so that the density check and the body's mass update both run.
void PhysicsShape::setDensity(float density)
{
    PhysicsMaterial m = _material;
    m.density = density;
    setMaterial(m);
}

// Bounciness has no part in the mass, so unlike setDensity this leaves the body alone. The same
// goes for setFriction.
void PhysicsShape::setRestitution(float restitution)
{
    _material.restitution = restitution;
    applyMaterial();
}

void PhysicsShape::setFriction(float friction)
{
    _material.friction = friction;
    applyMaterial();
}

// Null detaches the shape. Chipmunk refuses to change the body of a shape that is active in a
// space, so the shape must be taken out of the space first. The body pointer is stored without a
// retain.
void PhysicsShape::setBody(PhysicsBody* body)
{
    _body = body;
    cpBody* cpb = body ? body->cpBodyHandle() : nullptr;
    for (cpShape* shape : _cpShapes) cpShapeSetBody(shape, cpb);
}

double PhysicsShape::momentForMass(double mass) const
{
    // An edge with a border of 0 has no area, and the division by _area below would fail.
    if (_area <= 0 || _cpShapes.empty()) return 0;
    double moment = 0;
    for (cpShape* shape : _cpShapes) {
        // Each part gets the share of the mass that its own area holds.
        double partArea = 0, partMoment = 0;
        switch (_type) {
        case Type::CIRCLE: {
            // The offset adds the distance from the body's origin to the circle's own moment. For
            // radius 2 and offset (3, 0), a mass of 1 gives 2 * 2 / 2 + 3 * 3 = 11.
            cpFloat r = cpCircleShapeGetRadius(shape);
            partArea = cpAreaForCircle(0, r);
            partMoment = cpMomentForCircle(1, 0, r, cpCircleShapeGetOffset(shape));
            break;
        }
        case Type::POLYGON:
        case Type::BOX: {
            int n = cpPolyShapeGetCount(shape);
            std::vector<cpVect> verts(static_cast<size_t>(n));
            // These vertices are in the body's space with the shape's offset already added, hence
            // cpvzero as the offset in cpMomentForPoly.
            for (int i = 0; i < n; ++i) verts[static_cast<size_t>(i)] = cpPolyShapeGetVert(shape, i);
            cpFloat r = cpPolyShapeGetRadius(shape);
            partArea = cpAreaForPoly(n, verts.data(), r);
            partMoment = cpMomentForPoly(1, n, verts.data(), cpvzero, r);
            break;
        }
        // The four edge types, whose parts are all segments.
        default: {
            cpVect a = cpSegmentShapeGetA(shape), b = cpSegmentShapeGetB(shape);
            cpFloat r = cpSegmentShapeGetRadius(shape);
            partArea = cpAreaForSegment(a, b, r);
            partMoment = cpMomentForSegment(1, a, b, r);
            break;
        }
        }
        // partMoment is for a mass of 1 and is scaled to the part's share. With a mass of 8 over
        // parts of area 30 and 10, the parts weigh 6 and 2.
        moment += partMoment * (mass * partArea / _area);
    }
    return moment;
}

// --- circle ---

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    // The test is negated so that a NaN radius is rejected along with 0 and negative ones.
    if (!(radius > 0) || !std::isfinite(radius) || !finite(offset)) {
        logAt(LogLevel::Error, "PhysicsShapeCircle: radius %f must be a finite number above 0",
              static_cast<double>(radius));
        return nullptr;
    }
    auto* shape = new PhysicsShapeCircle();
    shape->_radius = radius;
    shape->_offset = offset;
    shape->_area = static_cast<float>(cpAreaForCircle(0, radius));
    // Made without a body; setBody attaches one later.
    shape->adopt(cpCircleShapeNew(nullptr, radius, cpv(offset.x, offset.y)));
    shape->setMaterial(material);
    // Hands the creation reference to the autorelease pool, so a caller that keeps the shape must
    // retain it or give it to an owner that does.
    shape->autorelease();
    return shape;
}

// --- polygon and box ---

namespace {
// The convex hull, counter-clockwise, without repeated or collinear points (Andrew's monotone chain). Chipmunk's
// own hull can crash on degenerate point sets a damaged shapes file may hold.
std::vector<cpVect> convexHull(std::vector<cpVect> p)
{
    auto before = [](cpVect a, cpVect b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    auto same = [](cpVect a, cpVect b) { return a.x == b.x && a.y == b.y; };
    // Sorting by x, then y, puts equal points side by side, which std::unique needs, and gives the
    // left-to-right order the two passes below walk.
    std::sort(p.begin(), p.end(), before);
    p.erase(std::unique(p.begin(), p.end(), same), p.end());
    // Too few distinct points for a hull; initPolygon turns them down by their count.
    if (p.size() < 3) return p;
    // Above 0 when the path o, a, b turns left, below 0 when it turns right, 0 when the points are
    // in line.
    auto cross = [](cpVect o, cpVect a, cpVect b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<cpVect> h(2 * p.size());
    size_t k = 0;
    // Lower side, left to right. A point that does not make a strict left turn is dropped, so
    // points in the middle of a straight side go too.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper side, right to left. The bound `lower` keeps this pass from popping the rightmost
    // point, where the lower side ended.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper pass ends by pushing the starting point again, so the last entry is cut off.
    // Points in line, such as (0, 0), (1, 0), (2, 0), come out as just the two ends.
    h.resize(k - 1);
    return h;
}
} // namespace

// Chipmunk only gets a shape once every check has passed. The offset is added to the points up
// front, so the hull, the centroid and getPoints are all in the body's space.
bool PhysicsShapePolygon::initPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                      const Vec2& offset, float radius)
{
    if (!points || count < 3) {
        logAt(LogLevel::Error, "PhysicsShapePolygon: needs at least 3 points, got %d", count);
        return false;
    }
    std::vector<cpVect> verts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Far beyond any machine, and where Chipmunk's hull arithmetic overflows into a crash.
        constexpr float kFar = 1e6f;
        Vec2 at(points[i].x + offset.x, points[i].y + offset.y);
        // NaN fails the bounds test too, so a non-finite offset is also rejected here.
        if (!finite(points[i]) || !(std::fabs(at.x) <= kFar && std::fabs(at.y) <= kFar)) {
            logAt(LogLevel::Error, "PhysicsShapePolygon: point %d is not a finite number within 1e6 units", i);
            return false;
        }
        verts[static_cast<size_t>(i)] = cpv(at.x, at.y);
    }
    std::vector<cpVect> hull = convexHull(std::move(verts));
    int hullCount = static_cast<int>(hull.size());
    cpFloat r = std::isfinite(radius) && radius > 0 ? radius : 0;
    // Measured without the rounding radius, which would otherwise lend area to a hull that is
    // nearly a line.
    cpFloat area = hullCount >= 3 ? cpAreaForPoly(hullCount, hull.data(), 0) : 0;
    if (hullCount < 3 || !(area > 1e-6)) {
        logAt(LogLevel::Error, "PhysicsShapePolygon: the %d points enclose no area", count);
        return false;
    }
    // The stored area does include the rounding radius, as momentForMass measures the same
    // outline.
    _area = static_cast<float>(cpAreaForPoly(hullCount, hull.data(), r));
    cpVect centroid = cpCentroidForPoly(hullCount, hull.data());
    _offset = Vec2(static_cast<float>(centroid.x), static_cast<float>(centroid.y));
    // The raw constructor takes the vertices as they are, without making a hull of its own, and so
    // depends on convexHull's convex, counter-clockwise result.
    adopt(cpPolyShapeNewRaw(nullptr, hullCount, hull.data(), r));
    setMaterial(material);
    return true;
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset, float radius)
{
    return engine::create(new PhysicsShapePolygon(), &PhysicsShapePolygon::initPolygon,
                          points, count, material, offset, radius);
}

// Reads the vertices back from Chipmunk: there may be fewer than were passed in, and they may
// start at another point. The rounding radius is not part of them.
std::vector<Vec2> PhysicsShapePolygon::getPoints() const
{
    std::vector<Vec2> points;
    if (_cpShapes.empty()) return points;
    int n = cpPolyShapeGetCount(_cpShapes[0]);
    for (int i = 0; i < n; ++i) {
        cpVect v = cpPolyShapeGetVert(_cpShapes[0], i);
        points.emplace_back(static_cast<float>(v.x), static_cast<float>(v.y));
    }
    return points;
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material, const Vec2& offset,
                                         float radius)
{
    // The corners are centred on the origin and initPolygon moves them by offset: a 4 by 2 box at
    // (10, 0) spans (8, -1) to (12, 1). A width or height of 0 leaves two distinct corners and is
    // rejected.
    float w = size.width / 2, h = size.height / 2;
    const Vec2 corners[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    return engine::create(new PhysicsShapeBox(), [&](PhysicsShapeBox* shape) {
        shape->_size = size;
        return shape->initPolygon(corners, 4, material, offset, radius);
    });
}

// --- edges ---

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b,
                                                         const PhysicsMaterial& material, float border)
{
    if (!finite(a) || !finite(b) || !std::isfinite(border)) {
        logAt(LogLevel::Error, "PhysicsShapeEdgeSegment: the end points and border must be finite numbers");
        return nullptr;
    }
    auto* shape = new PhysicsShapeEdgeSegment();
    shape->_a = a;
    shape->_b = b;
    // Border is the full thickness while Chipmunk takes a radius, so a border of 4 gives 2. A
    // negative border counts as 0.
    cpFloat r = border > 0 ? border / 2 : 0;
    shape->_offset = (a + b) * 0.5f;
    shape->_area = static_cast<float>(cpAreaForSegment(cpv(a.x, a.y), cpv(b.x, b.y), r));
    shape->adopt(cpSegmentShapeNew(nullptr, cpv(a.x, a.y), cpv(b.x, b.y), r));
    shape->setMaterial(material);
    shape->autorelease();
    return shape;
}

bool PhysicsShapeEdgePolygon::initEdges(const Vec2* points, int count, const PhysicsMaterial& material, float border,
                                        bool closed)
{
    if (!points || count < 2 || (closed && count < 3) || !std::isfinite(border)) {
        logAt(LogLevel::Error, "PhysicsShapeEdgePolygon: needs at least %d points, got %d", closed ? 3 : 2, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) {
            logAt(LogLevel::Error, "PhysicsShapeEdgePolygon: point %d is not a finite number", i);
            return false;
        }
    }
    _points.assign(points, points + count);
    cpFloat r = border > 0 ? border / 2 : 0;
    // Four points make four segments when closed, the last one running back to point 0, and three
    // when open.
    int segments = closed ? count : count - 1;
    Vec2 sum;
    double area = 0;
    for (int i = 0; i < segments; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % count];
        cpShape* seg = cpSegmentShapeNew(nullptr, cpv(a.x, a.y), cpv(b.x, b.y), r);
        // Neighbours let a body slide over the joins without catching on them.
        const Vec2& prev = closed || i > 0 ? points[(i + count - 1) % count] : a;
        // At the ends of an open chain the segment's own end point stands in, which tells Chipmunk
        // there is no neighbour on that side. With four points, segment 1 looks ahead to point 3,
        // while segment 2 is the last and uses b.
        const Vec2& next = closed || i + 2 < count ? points[(i + 2) % count] : b;
        cpSegmentShapeSetNeighbors(seg, cpv(prev.x, prev.y), cpv(next.x, next.y));
        adopt(seg);
        // The round ends at a join count for both segments. momentForMass measures its parts the
        // same way, so their shares still add up to the whole mass.
        area += cpAreaForSegment(cpv(a.x, a.y), cpv(b.x, b.y), r);
        sum += a;
    }
    _area = static_cast<float>(area);
    _offset = sum / static_cast<float>(segments);
    setMaterial(material);
    return true;
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border)
{
    return engine::create(new PhysicsShapeEdgePolygon(), &PhysicsShapeEdgePolygon::initEdges,
                          points, count, material, border, true);
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(const Size& size, const PhysicsMaterial& material, float border,
                                                 const Vec2& offset)
{
    float w = size.width / 2, h = size.height / 2;
    // initEdges takes no offset, so it is added to the corners here.
    const Vec2 corners[4] = {offset + Vec2(-w, -h), offset + Vec2(w, -h), offset + Vec2(w, h),
                             offset + Vec2(-w, h)};
    return engine::create(new PhysicsShapeEdgeBox(), [&](PhysicsShapeEdgeBox* shape) {
        if (!shape->initEdges(corners, 4, material, border, true)) return false;
        // Replaces the average that initEdges worked out with the exact centre.
        shape->_offset = offset;
        return true;
    });
}

// Open, so two points are enough, where a closed loop needs three.
PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                     float border)
{
    return engine::create(new PhysicsShapeEdgeChain(), &PhysicsShapeEdgeChain::initEdges,
                          points, count, material, border, false);
}

} // namespace engine
