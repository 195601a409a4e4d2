#include "engine/physics/PhysicsReflection.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

PG_REFLECT(CircleCollider2D, PG_FIELD(IsTrigger), PG_FIELD(Offset), PG_FIELD(Bounciness), PG_FIELD(Friction),
           PG_FIELD(Radius))

bool PhysicsComponentFieldsRegistered() { return ComponentRegistry::Find("CircleCollider2D") != nullptr; }

}  // namespace pigmenta
