#pragma once
// PoolObject: the mark every pooled template carries. It names the pool that owns its
// object and the object's slot there, and remembers when the object was last enabled so
// a REUSE pool can pick the one to take back.

#include <cstdint>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class PoolObject final : public Component {
  PG_COMPONENT(PoolObject)
 public:
  /// Tag of the pool that owns the object; the pool sets it when it creates the object.
  std::string PoolTag;
  /// The object's slot in its pool, from 0 in order of creation; -1 until a pool owns it.
  int32_t PoolID = -1;
  /// Seconds since the scene was loaded at the moment the object was last enabled.
  float ActivationTime = 0.0f;

  /// Tags the object "ObjectInPool", which is how CustomDestroy knows to return it.
  void Awake() override;
  void OnEnable() override;

  /// "{tag} {slot} Time: {activation time}".
  std::string ToString() const;
};

PG_REFLECT(PoolObject, PG_FIELD(PoolTag), PG_FIELD(PoolID), PG_FIELD(ActivationTime))

}  // namespace pigmenta
