#pragma once
// TermsPanel: shown at a first start before a profile exists. The player accepts the terms
// of use and the privacy policy; both link buttons open the privacy policy page. Accepting
// runs the caller's callback once and closes the panel. The back key does not close it, so
// start-up cannot be left waiting for an acceptance that never comes.
#include <functional>
#include "engine/core/Event.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class TermsPanel final : public BasePanel {
  PG_COMPONENT(TermsPanel)
 public:
  Ref<Button> TermsLinkButton;
  Ref<Button> PolicyLinkButton;
  Ref<Button> AcceptButton;
  std::function<void()> AcceptClickCallback;

  bool IsNeedRes() const override { return false; }
  bool ClosesOnBack() const override { return false; }

  /// Binds the buttons; `acceptCallback` runs when the player accepts. The close button
  /// is left unbound: the only way out is to accept.
  void Init(std::function<void()> acceptCallback);
  /// What the accept button does: runs the callback and closes, unless the panel is still
  /// appearing or already closing.
  void Accept();

 private:
  void OpenPolicy();
  Connection termsConnection_;
  Connection policyConnection_;
  Connection acceptConnection_;
};

}  // namespace pigmenta
