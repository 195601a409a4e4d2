/*
 * Every wallet change runs through AddRes or RemoveRes; the list, health, gems and effect calls
 * only build or walk resources and hand them on. Both look up the profile, change it in memory,
 * have it saved, and then raise the change event, so a listener that reads the wallet finds the
 * new state. The profile is looked up afresh on each call, never kept here.
 */
#include "state/ResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/SaveManager.h"
#include "state/UserProfile.h"
#include "state/UserProfileAccess.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(ResourcesManager)
PG_EXPORT_COMPONENT(ResourcesManager)

void ResourcesManager::SaveChange() {
  // Callers have already found a profile, so this lookup stays quiet. With no SaveManager the
  // change lives in memory only.
  if (SaveManager* save = GetWorld().Services().Get<SaveManager>()) save->SaveUserProfile(Profile(nullptr));
}

UserProfile* ResourcesManager::Profile(const char* operation) const {
  const UserProfileAccess* access = GetWorld().Services().Get<UserProfileAccess>();
  UserProfile* profile = access ? access->Get() : nullptr;
  if (!profile && operation) LogError("{0} {1}: there is no player profile yet", GetGameObject().Name(), operation);
  return profile;
}

Resource ResourcesManager::GetRes(ResType type) const {
  if (const UserProfile* profile = Profile(nullptr)) {
    if (const Resource* held = profile->Find(type)) return *held;
  }
  return Resource(type, 0);
}

void ResourcesManager::AddRes(const Resource* res, bool delay) {
  if (!res) return;
  UserProfile* profile = Profile("AddRes");
  if (!profile) return;
  profile->AddRes(res->Type, res->Value());
  SaveChange();
  // Carries the wallet's entry after the change, not the amount added.
  if (!delay) OnChangeResEvent.Raise(GetRes(res->Type));
}

void ResourcesManager::AddResList(const std::vector<Resource>* resList, bool delay) {
  if (!resList) return;
  // Each entry saves on its own: three entries ask for three saves.
  for (const Resource& res : *resList) AddRes(&res, delay);
}

bool ResourcesManager::RemoveRes(const Resource* res) {
  if (!res) return false;
  UserProfile* profile = Profile("RemoveRes");
  // A refusal leaves before the save and the event.
  if (!profile || !profile->RemoveRes(res->Type, res->Value())) return false;
  SaveChange();
  OnChangeResEvent.Raise(GetRes(res->Type));
  return true;
}

void ResourcesManager::RemoveResList(const std::vector<Resource>* resList) {
  if (!resList) return;
  // Results are dropped, so a list can end up paid in part.
  for (const Resource& res : *resList) RemoveRes(&res);
}

void ResourcesManager::RemoveHealth(int32_t amount) {
  // The constructor clamps a negative amount to 0, so RemoveHealth(-3) cannot add lives.
  const Resource res(ResType::HEALTH, amount);
  RemoveRes(&res);
}

void ResourcesManager::RemoveGems(int32_t amount) {
  const Resource res(ResType::GEMS, amount);
  RemoveRes(&res);
}

bool ResourcesManager::IsHasRes(const Resource* res) const {
  if (!res) return false;
  const int32_t price = res->Value();
  // Tested before the lookup, so a free item passes even without a profile.
  if (price == 0) return true;
  const UserProfile* profile = Profile(nullptr);
  const Resource* held = profile ? profile->Find(res->Type) : nullptr;
  return held && held->Has(price);
}

void ResourcesManager::AddWithEffect(ResType type, int32_t amount, bool showVFX) {
  // Built without Resource(type, amount): that clamps a negative amount to 0 before the
  // wallet sees it, and adding a negative amount must lower the wallet.
  Resource res;
  res.Type = type;
  res.Amount = IntInt{amount, Resource::kUnbounded};
  AddRes(&res, showVFX);
  // The icons fly to the counter, which announces the change when they land.
  if (showVFX) OnShowResEffectEvent.Raise(res);
}

}  // namespace pigmenta
