#pragma once
// TheObjectPool: the pool manager of the game scene. It owns one GOPool per tag, built
// once from `Pools` when the manager is created, and the scene objects that code looks up
// by name. It is not kept across scene loads: its pools and objects die with the scene.
//
// The class-level calls are how the game reaches it; each does nothing (and returns
// nothing) when no manager exists, and none of them creates one. Level code gets rid of a
// possibly pooled object with ExtensionMethods::CustomDestroy, never by destroying it.
//
// The scene's template fills the lists:
//   {"type": "TheObjectPool", "fields": {
//      "Pools": [{"Tag": "GO_Damage", "Template": "GO_Damage", "Size": 20, "Resize": "GROW"}],
//      "SceneObjects": [{"ref": 12}, {"ref": 13}]}}
// A pool's template is found by name in the world's TemplateLibrary service.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/AManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "services/GOPool.h"
#include "services/Pool.h"

namespace pigmenta {

class GameObject;
class PoolObject;

class TheObjectPool final : public AManager<TheObjectPool> {
  PG_COMPONENT(TheObjectPool)
 public:
  /// Pool descriptions; only those present when the manager is created become pools.
  std::vector<Pool> Pools;
  /// Scene objects that code asks for by name (GetSceneObject).
  std::vector<Ref<GameObject>> SceneObjects;

  /// An object of pool `tag` at the world origin with no rotation (see the overload).
  static GameObject* Get(std::string_view tag);
  /// An object of pool `tag`, placed at `position` and `rotation` in world space, then
  /// enabled. nullptr when the pool is exhausted, `tag` is empty (silently) or unknown
  /// (with an error line), or no manager exists. Callers must test the result.
  static GameObject* Get(std::string_view tag, Vec3 position, Quat rotation);
  /// The object of SceneObjects named `tag` (the first of that name), or nullptr.
  static GameObject* GetSceneObject(std::string_view tag);
  /// Shows or hides an object of pool `tag` that is in use, without returning it.
  static void SetActive(std::string_view tag, PoolObject* object, bool active);
  /// Returns an object to its pool; returning one that is already back does nothing.
  static void PutBack(PoolObject* object);

  /// Appends a description for the template named `templateName` (its name becomes the
  /// tag) unless one with that tag is listed already. A template the world's library does
  /// not know does nothing. Only takes effect for a manager not yet set up.
  void Add(std::string_view templateName, int32_t amount, Pool::ResizePolicy resizeToSet);

  /// The live pool of `tag`, or nullptr.
  GOPool* FindPool(std::string_view tag);
  const std::map<std::string, GOPool, std::less<>>& PoolDict() const { return poolDict_; }
  const std::map<std::string, Ref<GameObject>, std::less<>>& SceneObjDic() const { return sceneObjDic_; }

 protected:
  /// Builds SceneObjDic and PoolDict, with the effect sounds muted meanwhile.
  void Init() override;

 private:
  GameObject* InternalGet(std::string_view tag, Vec3 position, Quat rotation);
  void InternalPutBack(PoolObject* object);
  void BuildSceneObjDic();
  void BuildPools();

  std::map<std::string, GOPool, std::less<>> poolDict_;
  std::map<std::string, Ref<GameObject>, std::less<>> sceneObjDic_;
};

PG_REFLECT(TheObjectPool, PG_FIELD(Pools), PG_FIELD(SceneObjects))

}  // namespace pigmenta
