#pragma once
// Contact points of two overlapping shapes, for reports of pairs the solver never touched
// (triggers have no manifold in Box2D).

#include <box2d/b2_collision.h>

#include "engine/physics/PhysicsReports.h"

namespace pigmenta::detail {

/// Where shapes a and b touch, in world space, with the normal pointing from a to b (Box2D's
/// convention; reports flip it per side). A pair too deep for a manifold gets the midpoint
/// of the closest features and the direction between the shapes' centres.
ContactPoints2D ComputeContactPoints(const b2Shape& a, const b2Transform& xfA, const b2Shape& b,
                                     const b2Transform& xfB);

/// The manifold's points and normal (a to b) in world space.
ContactPoints2D FromWorldManifold(const b2WorldManifold& manifold, int pointCount);

}  // namespace pigmenta::detail
