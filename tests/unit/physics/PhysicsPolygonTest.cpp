// Polygon shapes from outside data: the hull of any point set, repeated and collinear points dropped, and point
// sets that enclose nothing or lie absurdly far refused with a line.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsShape.h"

using namespace engine;

TEST(PhysicsPolygon, TheHullDropsRepeatedInnerAndCollinearPoints)
{
    // A 20 x 10 box given with a repeated corner, a point inside and a point halfway along an edge.
    const std::vector<Vec2> points = {{0, 0}, {20, 0}, {20, 0}, {10, 5}, {20, 10}, {10, 10}, {0, 10}};
    PhysicsShapePolygon* box = PhysicsShapePolygon::create(points.data(), static_cast<int>(points.size()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPoints().size(), 4u);
    EXPECT_NEAR(box->getArea(), 200.0f, 1e-3f);
    AutoreleasePool::getInstance().drain();
}

TEST(PhysicsPolygon, PointSetsThatEncloseNothingOrLieTooFarAreRefused)
{
    const std::vector<std::vector<Vec2>> cases = {
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}},            // one point, repeated
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 1}},    // a line
        {{0, 0}, {3e6f, 0}, {0, 3e6f}},              // far beyond any machine
        {{-1e30f, -1e30f}, {1e30f, 0}, {0, 1e30f}},  // where hull arithmetic overflows
    };
    for (const auto& points : cases) {
        LogCapture log;
        EXPECT_EQ(PhysicsShapePolygon::create(points.data(), static_cast<int>(points.size())), nullptr) << points[1].x;
        EXPECT_EQ(log.lines().size(), 1u);
    }
}
