// The physics debug overlay: every shape and joint of a world outlined in world coordinates over the sprites.
// Dynamic bodies red, static ones green, joints cyan; a circle shows its angle with a radius line.
#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

// 24 corners put one every 15 degrees around a circle's outline.
constexpr int kCircleSegments = 24;

Vec2 toVec2(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

} // namespace

// Poses and geometry come from the Chipmunk bodies and shapes, not from the nodes, so the overlay
// shows what the solver works with even where a sprite differs. Nothing in the world is changed.
void PhysicsWorld::debugDraw(Renderer* renderer) const
{
    if (!renderer) return;
    const Color4F dynamicLine(1.0f, 0.25f, 0.25f, 1.0f), dynamicFill(1.0f, 0.25f, 0.25f, 0.25f);
    const Color4F staticLine(0.3f, 1.0f, 0.3f, 1.0f), staticFill(0.3f, 1.0f, 0.3f, 0.2f);
    const Color4F jointLine(0.2f, 0.9f, 1.0f, 1.0f);

    if (_debugDrawMask & DEBUGDRAW_SHAPE) {
        for (const PhysicsBody* body : _bodies) {
            const cpBody* cpb = body->cpBodyHandle();
            // The kinematic flag plays no part in the colour: a kinematic body that is dynamic is
            // drawn red too.
            bool dynamic = body->isDynamic();
            const Color4F& line = dynamic ? dynamicLine : staticLine;
            const Color4F& fill = dynamic ? dynamicFill : staticFill;
            for (const PhysicsShape* shape : body->getShapes()) {
                // One engine shape can hold several Chipmunk shapes, so each is drawn by itself.
                for (cpShape* cp : shape->cpShapes()) {
                    switch (shape->getType()) {
                    case PhysicsShape::Type::CIRCLE: {
                        // The offset is in body space; converting it makes an off-centre circle
                        // swing around with its body.
                        cpVect c = cpBodyLocalToWorld(cpb, cpCircleShapeGetOffset(cp));
                        double r = cpCircleShapeGetRadius(cp), a = cpBodyGetAngle(cpb);
                        std::vector<Vec2> points;
                        for (int i = 0; i < kCircleSegments; ++i) {
                            // Starting at the body's angle puts points[0] on the body's own x
                            // axis, which the radius line below relies on. With angle 0, i = 6
                            // gives a quarter turn, the corner straight above the centre.
                            double t = a + 2 * M_PI * i / kCircleSegments;
                            points.push_back(toVec2(cpvadd(c, cpv(r * std::cos(t), r * std::sin(t)))));
                        }
                        renderer->drawDebugPolygon(points, fill, line);
                        renderer->drawDebugLine(toVec2(c), points[0], line);
                        break;
                    }
                    case PhysicsShape::Type::POLYGON:
                    case PhysicsShape::Type::BOX: {
                        std::vector<Vec2> points;
                        for (int i = 0, n = cpPolyShapeGetCount(cp); i < n; ++i) {
                            points.push_back(toVec2(cpBodyLocalToWorld(cpb, cpPolyShapeGetVert(cp, i))));
                        }
                        renderer->drawDebugPolygon(points, fill, line);
                        break;
                    }
                    // The remaining types are read as segments, and Chipmunk's segment getters
                    // accept nothing else, so a new type built from other shapes needs its own
                    // case. The line runs along the segment's middle, without its thickness.
                    default:
                        renderer->drawDebugLine(toVec2(cpBodyLocalToWorld(cpb, cpSegmentShapeGetA(cp))),
                                                toVec2(cpBodyLocalToWorld(cpb, cpSegmentShapeGetB(cp))), line);
                        break;
                    }
                }
            }
        }
    }

    if (_debugDrawMask & DEBUGDRAW_JOINT) {
        for (const PhysicsJoint* joint : _joints) {
            auto* distance = dynamic_cast<const PhysicsJointDistance*>(joint);
            // Only distance joints are drawn here, as the anchors come from that class; other
            // joints are skipped.
            if (!distance) continue;
            renderer->drawDebugLine(joint->getBodyA()->local2World(distance->getAnchorA()),
                                    joint->getBodyB()->local2World(distance->getAnchorB()), jointLine);
        }
    }
}

} // namespace engine
