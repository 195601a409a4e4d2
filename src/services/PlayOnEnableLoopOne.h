#pragma once
// PlayOnEnableLoopOne: holds one share of a looped sound (the sound manager counts holders)
// between Play() and Stop(). Enabling its object takes the hold, so a template shows and
// sounds a thing with one switch (the bomb's fuse, shown while the bomb flies); disabling it
// (hidden, returned to its pool, destroyed) releases the hold, so a loop never outlives the
// last thing that makes it.

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "services/SoundType.h"

namespace pigmenta {

class PlayOnEnableLoopOne final : public Component {
  PG_COMPONENT(PlayOnEnableLoopOne)

 public:
  SoundType PlayIt = SoundType::BOMB_LOOP;
  /// This component holds the loop now.
  bool IsPlaying = false;

  /// Takes a hold of the loop PlayIt, once; nothing without a game root's sound manager.
  void Play();
  /// Releases this component's hold, if it has one.
  void Stop();

  void OnEnable() override;
  void OnDisable() override;
};

PG_REFLECT(PlayOnEnableLoopOne, PG_FIELD(PlayIt), PG_FIELD(IsPlaying))

}  // namespace pigmenta
