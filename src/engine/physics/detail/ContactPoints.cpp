/*
 * Works out where two shapes touch and a normal from a to b. ComputeContactPoints first asks
 * Collide for a Box2D manifold and converts it to world space; when that has no points, it falls
 * back to a distance query and the shapes' centres. Collide may swap the shapes, and its caller
 * has to undo that. FromWorldManifold also serves callers that already hold a world manifold.
 */
#include "engine/physics/detail/ContactPoints.h"

#include <algorithm>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/detail/Pose2D.h"

namespace pigmenta::detail {
namespace {

// Anything that is not a circle is cast to a polygon, so only those two shape types may be passed
// in.
b2Manifold Collide(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB, bool& flipped) {
  b2Manifold manifold;
  manifold.pointCount = 0;
  flipped = false;
  const bool circleA = a.GetType() == b2Shape::e_circle;
  const bool circleB = b.GetType() == b2Shape::e_circle;
  if (circleA && circleB) {
    b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(&a), xfA, static_cast<const b2CircleShape*>(&b), xfB);
  } else if (!circleA && circleB) {
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&a), xfA,
                              static_cast<const b2CircleShape*>(&b), xfB);
  } else if (circleA && !circleB) {
    // Box2D's mixed test takes the polygon first, so the shapes trade places and the manifold's
    // normal runs from b to a.
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(&b), xfB,
                              static_cast<const b2CircleShape*>(&a), xfA);
    flipped = true;
  } else {
    b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(&a), xfA, static_cast<const b2PolygonShape*>(&b), xfB);
  }
  return manifold;
}

// The middle of the bounding box, not the centroid: corners (0,0), (3,0), (0,3) give (1.5, 1.5),
// not (1, 1).
b2Vec2 CentreOf(const b2Shape& shape, const b2Transform& xf) {
  b2AABB bounds;
  shape.ComputeAABB(&bounds, xf, 0);
  return bounds.GetCenter();
}

}  // namespace

ContactPoints2D FromWorldManifold(const b2WorldManifold& manifold, int pointCount) {
  ContactPoints2D contact;
  // The clamp keeps the copy inside the fixed points array, whatever count is passed.
  contact.count = std::clamp(pointCount, 0, kMaxContactPoints);
  for (int i = 0; i < contact.count; ++i) contact.points[static_cast<size_t>(i)] = ToVec2(manifold.points[i]);
  contact.normal = ToVec2(manifold.normal);
  return contact;
}

ContactPoints2D ComputeContactPoints(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                                     const b2Transform& xfB) {
  bool flipped = false;
  const b2Manifold manifold = Collide(a, xfA, b, xfB, flipped);
  if (manifold.pointCount > 0) {
    b2WorldManifold world;
    if (flipped) {
      // Transforms and radii must follow the order Collide used; negating the normal afterwards
      // makes it point from a to b again.
      world.Initialize(&manifold, xfB, b.m_radius, xfA, a.m_radius);
      world.normal = -world.normal;
    } else {
      world.Initialize(&manifold, xfA, a.m_radius, xfB, b.m_radius);
    }
    return FromWorldManifold(world, manifold.pointCount);
  }
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = xfA;
  input.transformB = xfB;
  input.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the count to seed its search, so it must be zero for a cold start.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  ContactPoints2D contact;
  contact.count = 1;
  contact.points[0] = ToVec2(0.5f * (output.pointA + output.pointB));
  // Overlapping shapes can have coinciding closest points, which give no direction, so the centres
  // do: from (0,0) to (3,4) gives (0.6, 0.8).
  contact.normal = SafeNormalize(ToVec2(CentreOf(b, xfB) - CentreOf(a, xfA)));
  return contact;
}

}  // namespace pigmenta::detail
