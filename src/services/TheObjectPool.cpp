#include "services/TheObjectPool.h"

#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "services/PoolObject.h"
#include "services/SoundManager.h"

namespace pigmenta {
namespace {

// Toggles the effect sounds, when there are any to toggle: twice around the set-up, so
// objects that play a sound when enabled stay silent while they are created.
void ToggleEffectSounds(const World& world) {
  if (SoundManager* sounds = world.Services().Get<SoundManager>()) sounds->MuteUISounds();
}

// Nested templates may nest again; a cycle is the template code's to report.
constexpr int kMaxNesting = 16;

// Whether the object a template builds has a component of this type on its root, either
// on the root node itself or on the root of the template that node is an instance of.
bool RootCarries(const Template& source, std::string_view typeName, const TemplateLookup& lookup, int depth = 0) {
  const detail::TemplateData& data = source.Data();
  const detail::TemplateNode& root = data.nodes.front();
  for (uint32_t i = 0; i < root.componentCount; ++i) {
    const detail::TemplateComponent& component = data.components[root.firstComponent + i];
    if (component.type && component.type->name == typeName) return true;
  }
  if (root.nested.empty() || !lookup || depth >= kMaxNesting) return false;
  const Template* nested = lookup(root.nested);
  return nested && RootCarries(*nested, typeName, lookup, depth + 1);
}

}  // namespace

GameObject* TheObjectPool::Get(std::string_view tag) { return Get(tag, Vec3(0.0f), Quat(1, 0, 0, 0)); }

GameObject* TheObjectPool::Get(std::string_view tag, Vec3 position, Quat rotation) {
  if (!Exist()) return nullptr;
  return I()->InternalGet(tag, position, rotation);
}

GameObject* TheObjectPool::GetSceneObject(std::string_view tag) {
  if (!Exist() || tag.empty()) return nullptr;
  const auto& dictionary = I()->sceneObjDic_;
  const auto it = dictionary.find(tag);
  return it == dictionary.end() ? nullptr : it->second.Get();
}

void TheObjectPool::SetActive(std::string_view tag, PoolObject* object, bool active) {
  if (!Exist() || tag.empty() || !object) return;
  if (GOPool* pool = I()->FindPool(tag)) pool->SetActive(object, active);
}

void TheObjectPool::PutBack(PoolObject* object) {
  if (!Exist()) {
    LogError("Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
    return;
  }
  I()->InternalPutBack(object);
}

void TheObjectPool::Add(std::string_view templateName, int32_t amount, Pool::ResizePolicy resizeToSet) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (templateName.empty() || !library || !library->Find(templateName)) return;
  for (const Pool& listed : Pools) {
    if (listed.Tag == templateName) {
      LogError("OBJECT ALREADY IN THE POOL: {0} ShellsAmount: {1}", templateName, amount);
      return;
    }
  }
  LogInfo("ADD OBJECT TO THE POOL: {0} ShellsAmount: {1}", templateName, amount);
  Pools.push_back(Pool{std::string(templateName), std::string(templateName), amount, resizeToSet});
}

GOPool* TheObjectPool::FindPool(std::string_view tag) {
  const auto it = poolDict_.find(tag);
  return it == poolDict_.end() ? nullptr : &it->second;
}

void TheObjectPool::Init() {
  // The floors that cannot name the pool's class-level calls find it in the registry.
  GetWorld().Services().AddBorrowed(*this);
  ToggleEffectSounds(GetWorld());
  BuildSceneObjDic();
  BuildPools();
  ToggleEffectSounds(GetWorld());
}

void TheObjectPool::BuildSceneObjDic() {
  for (const Ref<GameObject>& entry : SceneObjects) {
    // try_emplace keeps the first object of a name.
    if (GameObject* object = entry.Get()) sceneObjDic_.try_emplace(object->Name(), entry);
  }
}

void TheObjectPool::BuildPools() {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  if (!library && !Pools.empty()) LogError("{0} has no template library: its pools cannot be made", GetGameObject().Name());
  const TemplateLookup lookup = library ? library->Lookup() : TemplateLookup{};
  // By index over the descriptions listed now: a hook of a new object may call Add.
  const size_t listed = Pools.size();
  for (size_t i = 0; i < listed; ++i) {
    const Pool description = Pools[i];
    const Template* source = library && !description.Template.empty() ? library->Find(description.Template) : nullptr;
    if (!source || !RootCarries(*source, PoolObject::StaticTypeName(), lookup)) {
      LogError("Missing PoolObject component! {0}", description.Tag);
      continue;
    }
    if (poolDict_.contains(description.Tag)) {
      LogError("OBJECT ALREADY IN THE POOL: {0} ShellsAmount: {1}", description.Tag, description.Size);
      continue;
    }
    poolDict_.emplace(std::piecewise_construct, std::forward_as_tuple(description.Tag),
                      std::forward_as_tuple(description.Tag, source, lookup, description.Size, description.Resize,
                                            &GetTransform()));
  }
}

GameObject* TheObjectPool::InternalGet(std::string_view tag, Vec3 position, Quat rotation) {
  if (tag.empty()) return nullptr;
  GOPool* pool = FindPool(tag);
  if (!pool) {
    LogError("{0} [ERROR] Unable to Find Pool with TAG: {1}", GetGameObject().Name(), tag);
    return nullptr;
  }
  return pool->Get(position, rotation);
}

void TheObjectPool::InternalPutBack(PoolObject* object) {
  if (!object) {
    LogError("Trying to return NULL Object to the pool!");
    return;
  }
  GOPool* pool = FindPool(object->PoolTag);
  if (!pool) {
    LogError("{0} [ERROR] Unable to Find Pool with TAG: {1}", GetGameObject().Name(), object->PoolTag);
    return;
  }
  pool->SetBack(object);
}

}  // namespace pigmenta
