#pragma once
// Portal: one of a pair of placed gates. A shell entering a portal leaves its partner, its
// offset along this portal's up axis carried over along the partner's and its heading
// turned from this portal's axis onto the partner's. The partner ignores the shell it has
// just received once, and the same shell may not travel again within TravelTimeout.
// Two portals are paired by ConnectionIndex; the partner is the first linked entry.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class Rigidbody2D;
class Shell;

class Portal final : public LevelEntry {
  PG_COMPONENT(Portal)

 public:
  /// How soon the same shell may travel again, seconds.
  static constexpr float TravelTimeout = 0.25f;

  /// The next shell to enter is the one the partner has just sent here.
  bool OutPortal = false;

  /// Puts the portal on the level's bounds layer.
  void Start() override;
  /// A new play: every shell may travel again.
  void OnBeginPlay() override;
  /// A shell entering travels to the partner (see the file comment).
  void OnTriggerEnter2D(const TriggerReport& report) override;

  /// The partner: the first linked entry when it is a portal, else nullptr (with an error
  /// line when nothing is linked).
  Portal* GetPair();
  /// Whether `SComp` may travel now (a shell not seen yet may).
  bool CanTravel(const Shell* SComp) const;
  /// Where a shell at `CurrentPos` comes out of the partner; this portal's position without one.
  Vec3 GetNewPosition(Vec3 CurrentPos);
  /// The velocity a shell moving with `RBody2D` leaves the partner with, at the same speed;
  /// (0, 1) with an error line without a body or a partner.
  Vec2 GetNewVelocityVector(const Rigidbody2D* RBody2D);
  /// Records that `SComp` travelled now, in this portal's table.
  void Travel(const Shell* SComp);
  /// The portal sound, when the game root and its sound manager exist.
  void PlaySound();

  /// Shells (by object handle) and the time since scene load each last travelled through
  /// this portal; none until the portal first begins play.
  std::optional<std::map<uint64_t, float>> TimeoutTable;

 private:
  static uint64_t Key(const Shell* SComp);
  float Now() const;
};

PG_REFLECT(Portal, PG_BASE(LevelEntry), PG_FIELD(OutPortal))

}  // namespace pigmenta
