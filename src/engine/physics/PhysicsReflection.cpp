// The physics components' template fields are declared beside each class (only authored
// settings: the velocities a body reads back from Box2D stay out), so that no program can
// register one of them without its fields: a registration made where the fields are not
// visible would otherwise win whenever it runs first. This file keeps them linked.
#include "engine/physics/PhysicsReflection.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

bool PhysicsComponentFieldsRegistered() { return ComponentRegistry::Find("Rigidbody2D") != nullptr; }

}  // namespace pigmenta
