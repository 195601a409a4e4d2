/*
 * Connects the accept button and the two links, and hands the player's acceptance to the caller
 * before the panel closes.
 */
#include "ui/panels/TermsPanel.h"

#include "engine/reflect/Reflect.h"
#include "ui/PrivacyPage.h"

namespace pigmenta {

PG_REFLECT(TermsPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(TermsLinkButton), PG_FIELD(PolicyLinkButton), PG_FIELD(AcceptButton))
PG_EXPORT_COMPONENT(TermsPanel)

void TermsPanel::Init(std::function<void()> acceptCallback) {
  AcceptClickCallback = std::move(acceptCallback);
  if (Button* button = TermsLinkButton.Get()) termsConnection_ = button->OnClick.Connect([this] { OpenPolicy(); });
  if (Button* button = PolicyLinkButton.Get()) policyConnection_ = button->OnClick.Connect([this] { OpenPolicy(); });
  if (Button* button = AcceptButton.Get()) acceptConnection_ = button->OnClick.Connect([this] { Accept(); });
}

void TermsPanel::Accept() {
  // A tap while the panel cannot close leaves the callback in place, so a later tap can still
  // deliver it.
  if (!CanClose()) return;
  // Taken out before the call: the callback may open other panels or load a scene.
  std::function<void()> callback = std::move(AcceptClickCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; a repeated
  // Accept then finds nothing to run.
  AcceptClickCallback = nullptr;
  if (callback) callback();
  Close();
}

void TermsPanel::OpenPolicy() { OpenPrivacyPolicyPage(GetWorld()); }

}  // namespace pigmenta
