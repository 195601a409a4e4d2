/*
 * Builds a small physics world for shell tests out of JSON text. The constructor registers a
 * template for each shell identifier, the caller's extra templates and the effect templates in one
 * TemplateLibrary held by the world's services. MakePools then creates the pool manager over those
 * same names, so it has to run before objects can be taken. The tags of the extra templates are
 * the state that passes from the constructor to MakePools. Advance drives frames by game time, and
 * InUse reads the pools back.
 */
#include "ShellTestWorld.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "level/shells/Bomb.h"
#include "level/shells/Shell.h"
#include "services/PoolObject.h"

namespace pigmenta::test {
namespace {

// The body carries id 1 because the RBody field refers to it by that number. Both arguments are
// pasted in unescaped, so a quote or backslash in them would break the JSON.
std::string ShellDocument(std::string_view uid, std::string_view kind) {
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + std::string(uid) +
         R"(", "scale": [0.5, 0.5, 0.5], "components": [{"type": "PoolObject"},
           {"type": "Rigidbody2D", "id": 1, "fields": {"GravityScale": 0, "IsBullet": true}},
           {"type": "CircleCollider2D", "fields": {"Radius": 0.5, "Bounciness": 1, "Friction": 0}},
           {"type": ")" + std::string(kind) + R"(", "fields": {"UID": ")" + std::string(uid) +
         R"(", "RBody": {"ref": 1}}}]}})";
}

}  // namespace

std::string ShellTemplate(std::string_view uid, std::string_view kind, std::string_view fields,
                          std::string_view children) {
  // The comma is added only when there are fields: `"ShellTags": ["A"]` becomes `, "ShellTags":
  // ["A"]` after RBody, while an empty text must leave no trailing comma.
  std::string extra = fields.empty() ? std::string() : ", " + std::string(fields);
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + std::string(uid) +
         R"(", "components": [{"type": "PoolObject"},
           {"type": "Rigidbody2D", "id": 1, "fields": {"GravityScale": 0, "IsBullet": true}},
           {"type": "CircleCollider2D", "fields": {"Radius": 0.25, "Bounciness": 1, "Friction": 0}},
           {"type": ")" + std::string(kind) + R"(", "id": 2, "fields": {"UID": ")" + std::string(uid) +
         R"(", "RBody": {"ref": 1})" + extra + "}}], \"children\": " + std::string(children) + "}}";
}

std::string PlainDocument(std::string_view name, std::string_view extra) {
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + std::string(name) +
         R"(", "components": [{"type": "PoolObject"})" + std::string(extra) + "]}}";
}


ShellTestWorld::ShellTestWorld() : ShellTestWorld({}, {}) {}

ShellTestWorld::ShellTestWorld(const std::map<std::string, std::string>& shellTemplates,
                               const std::map<std::string, std::string>& extraTemplates)
    : physics(world.AddSystem(std::make_unique<PhysicsSystem>())),
      tweens(world.AddSystem(std::make_unique<TweenSystem>(world))) {
  physics.SetLayerCollision(0, 0, false);
  library = &world.Services().Add(std::make_unique<TemplateLibrary>());
  // Once one template is refused, the && chain skips the later AddJsonText calls, and the single
  // check at the end reports it. That check is an EXPECT because gtest's ASSERT macros cannot be
  // used in a constructor.
  bool added = true;
  for (std::string_view uid : Constants::ShellUIDs::All) {
    // Only identifiers in ShellUIDs::All are looked up, so an entry of shellTemplates under
    // another key has no effect.
    const auto given = shellTemplates.find(std::string(uid));
    added = added && library->AddJsonText(std::string(uid), given != shellTemplates.end()
                                                                ? given->second
                                                                : ShellDocument(uid, uid == Constants::ShellUIDs::Bomb ? "Bomb" : "Shell"));
  }
  for (const auto& [tag, text] : extraTemplates) {
    added = added && library->AddJsonText(tag, text);
    extraTags_.push_back(tag);
  }
  added = added &&
          library->AddJsonText("GO_Damage", PlainDocument("GO_Damage", R"(, {"type": "CircleCollider2D", "fields": {"IsTrigger": true, "Radius": 0.7}})")) &&
          library->AddJsonText("VFX_ColdExplosion", PlainDocument("VFX_ColdExplosion", "")) &&
          library->AddJsonText("VFX_HotExplosion", PlainDocument("VFX_HotExplosion", "")) &&
          library->AddJsonText("VFX_Contact", PlainDocument("VFX_Contact", ""));
  EXPECT_TRUE(added);
}

void ShellTestWorld::MakePools(int shellsPerKind) {
  GameObject* object = world.CreateUnderConstruction("TheObjectPool");
  auto* manager = object->AddComponent<TheObjectPool>();
  for (std::string_view uid : Constants::ShellUIDs::All) {
    // The first two members are the pool's tag and its template name, which are equal here. With
    // shellsPerKind 1, a second request for the same shell gets null until the first is returned.
    manager->Pools.push_back({std::string(uid), std::string(uid), shellsPerKind, Pool::ResizePolicy::LIMIT});
  }
  for (const char* tag : {"GO_Damage", "VFX_ColdExplosion", "VFX_HotExplosion", "VFX_Contact"}) {
    manager->Pools.push_back({tag, tag, 4, Pool::ResizePolicy::GROW});
  }
  for (const std::string& tag : extraTags_) manager->Pools.push_back({tag, tag, 4, Pool::ResizePolicy::GROW});
  // The pool list has to be complete before construction finishes.
  world.FinishConstruction(*object);
}

void ShellTestWorld::Advance(double seconds, double step) {
  // The 1e-9 keeps rounding from adding a sliver of a frame, and is added back when the last step
  // is cut. From time 0, Advance(0.05) runs 0.02, 0.02 and 0.01.
  const double until = world.Time().gameTime + seconds - 1e-9;
  while (world.Time().gameTime < until) world.Frame(std::min(step, until + 1e-9 - world.Time().gameTime));
}

int ShellTestWorld::InUse(std::string_view tag) {
  GOPool* pool = TheObjectPool::Exist() ? TheObjectPool::I()->FindPool(tag) : nullptr;
  // -1 tells a missing manager or pool apart from a pool with nothing handed out.
  if (!pool) return -1;
  int count = 0;
  // InUseLength counts slots, not objects: with one of four objects out it is 4, and three slots
  // are null.
  for (int32_t slot = 0; slot < pool->InUseLength(); ++slot) {
    if (pool->InUse(slot)) ++count;
  }
  return count;
}

}  // namespace pigmenta::test
