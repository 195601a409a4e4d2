#pragma once
// UserProfileAccess: the player's profile as the game root holds it, for the floors beneath
// the root (found in the world's service registry). The root replaces the profile when it is
// loaded or made, so users ask each time instead of keeping the pointer; once the root is
// gone there is no profile.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "state/UserProfile.h"

namespace pigmenta {

class UserProfileAccess {
 public:
  UserProfileAccess(Component& owner, std::unique_ptr<UserProfile>& profile) : owner_(&owner), profile_(&profile) {}

  /// The profile, or nullptr while there is none (or its owner is gone).
  UserProfile* Get() const { return owner_ ? profile_->get() : nullptr; }

 private:
  Ref<Component> owner_;
  std::unique_ptr<UserProfile>* profile_;
};

}  // namespace pigmenta
