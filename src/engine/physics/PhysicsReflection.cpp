// The reflected fields of the physics components, so scene-object templates (shells, walls,
// trigger areas) can carry their bodies and colliders. Only authored settings are listed:
// the velocities a body reads back from Box2D stay out.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)

PG_REFLECT(Rigidbody2D, PG_FIELD(BodyType), PG_FIELD(GravityScale), PG_FIELD(IsBullet))
PG_REFLECT(CircleCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Radius))
PG_REFLECT(BoxCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Size))

bool PhysicsComponentFieldsRegistered() { return ComponentRegistry::Find("Rigidbody2D") != nullptr; }

}  // namespace pigmenta
