/*
 * Reduces the world's state to four independent 64-bit digests and can fold them into one text.
 * StateHash::Of runs a separate Digest over bodies, pieces, wallet and profile, and Text and
 * PartsJson only format the stored results. A digest depends on the order in which values enter,
 * so the order of the calls and of the objects found is part of the result.
 */
#include "app/replay/StateHash.h"

#include <bit>
#include <string_view>

#include <box2d/b2_body.h>
#include <fmt/format.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "level/PolyMeshBreakable.h"
#include "state/ResourcesManager.h"
#include "state/UserProfile.h"

namespace pigmenta {
namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class Digest {
 public:
  void Bytes(std::string_view bytes) {
    for (const char c : bytes) {
      // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
      // flip the upper bits too.
      value_ ^= static_cast<uint8_t>(c);
      value_ *= 0x100000001b3ull;
    }
  }
  void Int(int64_t v) {
    for (int i = 0; i < 8; ++i) Bytes(std::string_view(reinterpret_cast<const char*>(&v) + i, 1));
  }
  // Takes the bit pattern, not the number: 1.0 enters as 0x3f800000, and 0.0 and -0.0 give
  // different digests.
  void Float(float v) { Int(std::bit_cast<uint32_t>(v)); }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

uint64_t BodiesDigest(const World& world) {
  Digest d;
  for (const Rigidbody2D* body : world.FindObjectsOfType<Rigidbody2D>()) {
    if (!body->IsActiveAndEnabled()) continue;
    d.Bytes(body->GetGameObject().Name());
    const Vec2 position = body->Position();
    d.Float(position.x);
    d.Float(position.y);
    // A body with no Box2D body behind it adds its name and position alone.
    if (const b2Body* simulated = body->Box2DBody()) {
      d.Float(simulated->GetAngle());
      d.Float(simulated->GetLinearVelocity().x);
      d.Float(simulated->GetLinearVelocity().y);
      d.Float(simulated->GetAngularVelocity());
    }
  }
  return d.Value();
}

uint64_t PiecesDigest(const World& world) {
  Digest d;
  for (const PolyMeshBreakable* picture : world.FindObjectsOfType<PolyMeshBreakable>()) {
    d.Int(picture->TotalPieces);
    d.Int(picture->PiecesLeft);
    for (const Ref<PolyPiece>& piece : picture->Pieces) {
      // An empty reference or a missing collider counts as 0, the same as a broken piece.
      const PolygonCollider2D* collider = piece ? piece->PCollider.Get() : nullptr;
      // A piece is whole while its collider can still be hit.
      d.Int(collider && collider->Enabled() ? 1 : 0);
    }
  }
  return d.Value();
}

uint64_t WalletDigest() {
  Digest d;
  // With no game or no resources the digest is the untouched start value, which prints as
  // cbf29ce484222325.
  if (!PigmentaGame::Exist() || !PigmentaGame::I()->Resources) return d.Value();
  const ResourcesManager& wallet = *PigmentaGame::I()->Resources;
  for (const ResType type : {ResType::GEMS, ResType::HEALTH}) {
    const Resource res = wallet.GetRes(type);
    d.Int(res.Value());
    d.Int(res.Amount ? res.Amount->I2 : 0);
  }
  return d.Value();
}

uint64_t ProfileDigest() {
  Digest d;
  if (PigmentaGame::Exist() && PigmentaGame::I()->User) d.Bytes(ToJson(*PigmentaGame::I()->User).dump());
  return d.Value();
}

std::string Hex(uint64_t v) { return fmt::format("{:016x}", v); }

}  // namespace

StateHash StateHash::Of(const World& world) {
  // The order must follow the member declarations; all four are uint64_t, so a swap would still
  // compile.
  return {BodiesDigest(world), PiecesDigest(world), WalletDigest(), ProfileDigest()};
}

std::string StateHash::Text() const {
  Digest d;
  for (const uint64_t part : {bodies, pieces, wallet, profile}) d.Int(static_cast<int64_t>(part));
  return Hex(d.Value());
}

nlohmann::json StateHash::PartsJson() const {
  return {{"bodies", Hex(bodies)}, {"pieces", Hex(pieces)}, {"wallet", Hex(wallet)}, {"profile", Hex(profile)}};
}

}  // namespace pigmenta
