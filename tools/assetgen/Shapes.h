// Physics outlines for the shapes files: convex pieces traced from a picture's opaque pixels, and the
// writer of the shapes property list. Outlines are in design units relative to the body's anchor point
// (the point of the picture its sprite is anchored at, where the engine puts the body's origin), x right
// and y up, counter-clockwise.
#pragma once

#include "Paint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

using Poly = std::vector<Pt>;

// Up to maxPieces convex polygons (at most maxVerts corners each) that together cover the picture's
// pixels with alpha >= 128, split where a single hull would waste area; relative to the centre.
std::vector<Poly> tracePieces(const Image& img, int maxPieces = 6, int maxVerts = 8);

// Collision categories of the shapes files. The machine's floor and walls keep the engine's default
// (every category bit), so everything touches them.
constexpr uint32_t kCatToy = 0x1;
constexpr uint32_t kCatCraneBody = 0x2;
constexpr uint32_t kCatCraneArm = 0x4;
constexpr uint32_t kAllBits = 0xFFFFFFFFu;

struct Fixture {
    std::vector<Poly> polygons;
    double density = 1, restitution = 0.1, friction = 0.6;
    uint32_t category = kCatToy, collision = kAllBits, contactTest = 0;
};

struct BodyDesc {
    std::string name;
    Pt anchor{0.5, 0.5};
    bool dynamic = true, gravity = true, rotation = true;
    double linearDamping = 0, angularDamping = 0, velocityLimit = 3000, angularVelocityLimit = 30;
    std::vector<Fixture> fixtures;
};

std::string shapesPlist(const std::vector<BodyDesc>& bodies);
double polyArea(const Poly& p);
bool isConvexCCW(const Poly& p);

// The crane parts' geometry, shared by their pictures and their bodies (Cranes.cpp).
struct ArmGeometry {
    int w = 0, h = 0;            // picture size
    double pivotX = 0, pivotY = 0;   // the sprite anchor in pixels from the picture's top-left (y down)
    double elbowX = 0, elbowY = 0;   // where the finger bends, same frame
    std::vector<Poly> pieces;    // convex, in pixels from the top-left, y down
};
ArmGeometry armGeometry(int craneType, bool left);
constexpr int kCraneBodyW = 120;
constexpr int kCraneBodyH = 110;
std::vector<Poly> craneBodyPieces();   // convex, pixels from the top-left, y down
// y-down pixels -> y-up units relative to the anchor (fractions, y up), counter-clockwise
Poly toAnchored(const Poly& pixelPoly, int w, int h, Pt anchor = {0.5, 0.5});

} // namespace gen
