// Tracing convex physics outlines from pictures and writing the shapes files: one per machine with a body
// per toy of its list, and the crane file with the body and both arms of every crane type.
#include "Shapes.h"

#include "Catalog.h"
#include "Gen.h"
#include "Plist.h"
#include "Toys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace gen {

namespace {

double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise in the coordinates given.
Poly hull(std::vector<Pt> pts)
{
    std::sort(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](Pt a, Pt b) { return a.x == b.x && a.y == b.y; }), pts.end());
    if (pts.size() < 3) return pts;
    Poly h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// Drops the corner whose removal loses the least area until at most maxVerts remain; the result stays
// convex and inside the original.
Poly simplify(Poly p, int maxVerts)
{
    while (p.size() > 3) {
        size_t best = 0;
        double bestArea = std::numeric_limits<double>::max();
        for (size_t i = 0; i < p.size(); ++i) {
            Pt a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            double area = std::fabs(cross(a, b, c)) / 2;
            if (area < bestArea) { bestArea = area; best = i; }
        }
        if (int(p.size()) <= maxVerts && bestArea > 1.5) break;
        p.erase(p.begin() + long(best));
    }
    return p;
}

// The opaque pixels of a picture, with whiskers and strings (one or two pixels wide) opened away: they
// are drawn, but a body that follows them would snag on everything.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y * w + x)]; }
};

Mask opaqueMask(const Image& img)
{
    Mask m;
    m.w = img.w();
    m.h = img.h();
    cairo_surface_flush(img.surface());
    const unsigned char* d = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    std::vector<uint8_t> raw(size_t(m.w * m.h));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            uint32_t px;
            std::memcpy(&px, d + y * stride + x * 4, 4);
            raw[size_t(y * m.w + x)] = (px >> 24) >= 128;
        }
    auto get = [&](const std::vector<uint8_t>& v, int x, int y) { return x >= 0 && y >= 0 && x < m.w && y < m.h && v[size_t(y * m.w + x)]; };
    std::vector<uint8_t> eroded(raw.size(), 0);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx) all = get(raw, x + dx, y + dy);
            eroded[size_t(y * m.w + x)] = all;
        }
    m.on.assign(raw.size(), 0);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            bool any = false;
            for (int dy = -1; dy <= 1 && !any; ++dy)
                for (int dx = -1; dx <= 1 && !any; ++dx) any = get(eroded, x + dx, y + dy);
            m.on[size_t(y * m.w + x)] = any && raw[size_t(y * m.w + x)];
        }
    return m;
}

struct Box {
    int x0, y0, x1, y1;   // [x0, x1) x [y0, y1)
};

// The hull of the mask's pixels inside a box (pixel corners), and how many pixels it covers.
Poly boxHull(const Mask& m, const Box& b, int& count)
{
    std::vector<Pt> pts;
    count = 0;
    for (int y = b.y0; y < b.y1; ++y) {
        int l = -1, r = -1;
        for (int x = b.x0; x < b.x1; ++x)
            if (m.at(x, y)) {
                if (l < 0) l = x;
                r = x + 1;
                ++count;
            }
        if (l < 0) continue;
        pts.push_back({double(l), double(y)});
        pts.push_back({double(r), double(y)});
        pts.push_back({double(l), double(y + 1)});
        pts.push_back({double(r), double(y + 1)});
    }
    return hull(pts);
}

struct Piece {
    Box box;
    Poly hull;
    int count;
    double waste() const { return std::fabs(polyArea(hull)) - count; }
};

Piece makePiece(const Mask& m, Box b)
{
    Piece p{b, {}, 0};
    p.hull = boxHull(m, b, p.count);
    return p;
}

// The cut (horizontal or vertical) that minimises the two halves' hull areas; false when no cut helps.
bool bestSplit(const Mask& m, const Piece& p, Piece& a, Piece& b)
{
    double best = std::fabs(polyArea(p.hull)) * 0.92;
    bool found = false;
    const int minSide = 8;
    for (int c = p.box.y0 + minSide; c <= p.box.y1 - minSide; c += 2) {
        Piece pa = makePiece(m, {p.box.x0, p.box.y0, p.box.x1, c + 1}), pb = makePiece(m, {p.box.x0, c, p.box.x1, p.box.y1});
        if (pa.count < 12 || pb.count < 12) continue;
        double cost = std::fabs(polyArea(pa.hull)) + std::fabs(polyArea(pb.hull));
        if (cost < best) { best = cost; a = pa; b = pb; found = true; }
    }
    for (int c = p.box.x0 + minSide; c <= p.box.x1 - minSide; c += 2) {
        Piece pa = makePiece(m, {p.box.x0, p.box.y0, c + 1, p.box.y1}), pb = makePiece(m, {c, p.box.y0, p.box.x1, p.box.y1});
        if (pa.count < 12 || pb.count < 12) continue;
        double cost = std::fabs(polyArea(pa.hull)) + std::fabs(polyArea(pb.hull));
        if (cost < best) { best = cost; a = pa; b = pb; found = true; }
    }
    return found;
}

} // namespace

double polyArea(const Poly& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& u = p[i];
        const Pt& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool isConvexCCW(const Poly& p)
{
    if (p.size() < 3) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

Poly toAnchored(const Poly& px, int w, int h, Pt anchor)
{
    Poly out;
    for (const Pt& p : px) out.push_back({p.x - anchor.x * w, (1 - anchor.y) * h - p.y});
    if (polyArea(out) < 0) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<Poly> tracePieces(const Image& img, int maxPieces, int maxVerts)
{
    Mask m = opaqueMask(img);
    std::vector<Piece> pieces = {makePiece(m, {0, 0, m.w, m.h})};
    if (pieces[0].count == 0) return {};
    // Split the piece whose hull wastes the most area, while that waste is worth another polygon.
    while (int(pieces.size()) < maxPieces) {
        size_t worst = 0;
        for (size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i].waste() > pieces[worst].waste()) worst = i;
        if (pieces[worst].waste() < 0.18 * pieces[worst].count) break;
        Piece a, b;
        if (!bestSplit(m, pieces[worst], a, b)) break;
        pieces[worst] = a;
        pieces.push_back(b);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
    });
    std::vector<Poly> out;
    for (const Piece& p : pieces) {
        Poly s = simplify(p.hull, maxVerts);
        if (s.size() >= 3 && std::fabs(polyArea(s)) > 4) out.push_back(toAnchored(s, img.w(), img.h()));
    }
    return out;
}

std::string shapesPlist(const std::vector<BodyDesc>& bodies)
{
    PlistWriter pw;
    pw.beginDict();
    pw.key("bodies");
    pw.beginDict();
    for (const BodyDesc& b : bodies) {
        pw.key(b.name);
        pw.beginDict();
        pw.key("anchorpoint"); pw.string(PlistWriter::point(b.anchor.x, b.anchor.y));
        pw.key("is_dynamic"); pw.boolean(b.dynamic);
        pw.key("affected_by_gravity"); pw.boolean(b.gravity);
        pw.key("allows_rotation"); pw.boolean(b.rotation);
        pw.key("linear_damping"); pw.real(b.linearDamping);
        pw.key("angular_damping"); pw.real(b.angularDamping);
        pw.key("velocity_limit"); pw.real(b.velocityLimit);
        pw.key("angular_velocity_limit"); pw.real(b.angularVelocityLimit);
        pw.key("fixtures");
        pw.beginArray();
        for (const Fixture& f : b.fixtures) {
            pw.beginDict();
            pw.key("density"); pw.real(f.density);
            pw.key("restitution"); pw.real(f.restitution);
            pw.key("friction"); pw.real(f.friction);
            pw.key("tag"); pw.integer(0);
            pw.key("group"); pw.integer(0);
            pw.key("category_mask"); pw.integer(int64_t(f.category));
            pw.key("collision_mask"); pw.integer(int64_t(f.collision));
            pw.key("contact_test_mask"); pw.integer(int64_t(f.contactTest));
            pw.key("fixture_type"); pw.string("POLYGON");
            pw.key("polygons");
            pw.beginArray();
            for (const Poly& poly : f.polygons) {
                pw.beginArray();
                for (const Pt& p : poly) pw.string(PlistWriter::point(p.x, p.y));
                pw.endArray();
            }
            pw.endArray();
            pw.endDict();
        }
        pw.endArray();
        pw.endDict();
    }
    pw.endDict();
    pw.key("metadata");
    pw.beginDict();
    pw.key("format"); pw.integer(1);
    pw.endDict();
    pw.endDict();
    return pw.finish();
}

namespace {

// Grab tuning (play scene): the starter machine's toys are smoother and keep their full outline (the others
// give under the claw), so its easy pile is the one a new player catches from on most grabs.
constexpr int kStarterMachine = 11;
constexpr double kStarterFriction = 1.0;
constexpr double kStarterSquash = 1.0;
// Grab tuning (play scene): the other machines' plush gives under the claw, so their bodies are the outlines
// squashed to 75% about the picture's centre. At 85% a pile settled into one flat layer of toys pressed edge to
// edge that the arm tips could only slide over, and the claw came up empty for dozens of grabs in a row; at 70%
// small toys sit so loose that a pile can settle where the claw lifts nothing for hundreds.
constexpr double kPlushSquash = 0.75;
constexpr double kPlushFriction = 2.0;

// Toys: plush, a little grippy, barely bouncy. Their masses are set by the play scene from their value.
BodyDesc toyBody(int toy, double friction, double squash)
{
    BodyDesc b;
    b.name = std::to_string(toy);
    Fixture f;
    f.polygons = tracePieces(toyImage(toy), 6, 8);
    // The outline drawn in about the picture's centre (see kPlushSquash).
    for (Poly& p : f.polygons)
        for (Pt& v : p) v = {v.x * squash, v.y * squash};
    f.density = 1;
    // Grab tuning (play scene): with the arms' 8.0 a squeezed toy does not slide out at once, and toys that
    // barely bounce stay on the hooks instead of hopping off them while the claw closes.
    f.friction = friction;
    f.restitution = 0.02;
    f.category = kCatToy;
    f.collision = kAllBits;
    f.contactTest = 0;
    b.fixtures.push_back(f);
    return b;
}

std::vector<BodyDesc> craneBodies()
{
    std::vector<BodyDesc> out;
    BodyDesc body;
    body.name = "crane_body";
    // The body hangs on its rope: it can be pushed, never turned over.
    body.rotation = false;
    Fixture bf;
    for (const Poly& p : craneBodyPieces()) bf.polygons.push_back(toAnchored(p, kCraneBodyW, kCraneBodyH));
    // Grab tuning (play scene): about 2 200 000 mass units, several times the arms even after many failed
    // grabs have raised their power, so the body keeps pressing down into the pile while the claw closes
    // instead of being levered up by the closing arms; that is what lets a stronger claw grip better.
    // Much heavier and the body wedges into the pile and never comes back up.
    bf.density = 400;
    bf.friction = 0.4;
    bf.restitution = 0.05;
    bf.category = kCatCraneBody;
    bf.collision = kAllBits & ~(kCatCraneBody | kCatCraneArm);
    bf.contactTest = kAllBits & ~(kCatCraneBody | kCatCraneArm);
    body.fixtures.push_back(bf);
    out.push_back(body);
    for (int t = 1; t <= kCranes; ++t) {
        for (int side = 0; side < 2; ++side) {
            ArmGeometry g = armGeometry(t, side == 0);
            BodyDesc arm;
            arm.name = std::to_string(t) + (side == 0 ? "crane90_left" : "crane90_right");
            arm.anchor = {g.pivotX / g.w, 1.0 - g.pivotY / g.h};
            arm.gravity = false;
            Fixture af;
            for (const Poly& p : g.pieces) af.polygons.push_back(toAnchored(p, g.w, g.h, arm.anchor));
            af.density = 1;     // the play scene gives the arms their mass from the crane's power
            af.friction = 8.0;  // grab tuning (play scene): grippy pads, see the toys' friction
            af.restitution = 0.0;  // a hook does not bat away the toy it closes on
            af.category = kCatCraneArm;
            af.collision = kAllBits & ~(kCatCraneBody | kCatCraneArm);
            af.contactTest = kAllBits & ~(kCatCraneBody | kCatCraneArm);
            arm.fixtures.push_back(af);
            out.push_back(arm);
        }
    }
    return out;
}

} // namespace

void registerShapes()
{
    for (int m = 1; m <= kMachines; ++m)
        addJob("shapedata/toyshape" + std::to_string(m), 1, 2.0, [m] {
            std::vector<BodyDesc> bodies;
            for (int toy : machineToys(m)) bodies.push_back(toyBody(toy, m == kStarterMachine ? kStarterFriction : kPlushFriction,
                                                        m == kStarterMachine ? kStarterSquash : kPlushSquash));
            writeFile("shapedata/toyshape" + std::to_string(m) + ".plist", shapesPlist(bodies));
        });
    addJob("shapedata/toyshape", 1, 1.0, [] { writeFile("shapedata/toyshape.plist", shapesPlist(craneBodies())); });
}

} // namespace gen
