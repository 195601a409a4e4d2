#pragma once
// AddShellsButton: the in-play button that opens the shell shop: the first configured kind
// for a video, the rest for gems at their plain price; bought shells go to the level.
#include <functional>
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace pigmenta {

class AddShellsButton final : public Component {
  PG_COMPONENT(AddShellsButton)
 public:
  /// The button; the object's own when the template leaves it empty.
  Ref<Button> AddButton;
  /// The offers (the general settings' AddShellsList).
  std::vector<StrInt> ShellsList;
  /// Receives the uids of the bought shells (set by the display: the level's continue with
  /// extra shells).
  std::function<void(const std::vector<std::string>&)> OnBuyAction;

  void Start() override;
  void OnClick();
  /// False once the settings were found to offer nothing (the button then stays away).
  bool HasOffers() const;

 private:
  Connection clickConnection_;
};

}  // namespace pigmenta
