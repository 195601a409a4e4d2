#pragma once
// Template fields of the colliders that pooled game templates build (a damage area's
// circle trigger): trigger flag, offset, physics material and the circle's radius.
//
//   {"type": "CircleCollider2D", "fields": {"IsTrigger": true, "Radius": 0.5}}

namespace pigmenta {

/// True once the fields are registered; referenced by the physics system so the linker
/// keeps the registrations.
bool PhysicsComponentFieldsRegistered();

}  // namespace pigmenta
