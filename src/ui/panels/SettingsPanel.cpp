/*
 * Turns taps on the settings buttons into changes of sound, music, vibration and language, and
 * keeps the displays in step. Init connects the buttons, then reads the services to set the
 * displays; after that each handler refreshes its own. Services are looked up at each use, and a
 * missing one is tolerated: its switch starts as on, and the language reads as English.
 */
#include "ui/panels/SettingsPanel.h"

#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "platform/PlatformServices.h"
#include "services/SoundManager.h"
#include "ui/GameRootAccess.h"
#include "ui/OnOffButton.h"

namespace pigmenta {
namespace {
// Each language is named in itself, so a player who cannot read the current one finds theirs.
constexpr std::string_view kLanguageNames[] = {"English", "Русский"};
}  // namespace

PG_REFLECT(SettingsPanel, PG_FIELD(PanelCanvasGroup), PG_FIELD(InnerPanel), PG_FIELD(BcgrImage), PG_FIELD(CloseButton),
           PG_FIELD(SoundButton), PG_FIELD(MusicButton), PG_FIELD(VibrationButton), PG_FIELD(OnOffButtons),
           PG_FIELD(TermsButton), PG_FIELD(LanguageButton), PG_FIELD(LanguageLabel), PG_FIELD(RateButton))
PG_EXPORT_COMPONENT(SettingsPanel)

void SettingsPanel::Init() {
  // Old connections go first, so that after a second Init one tap does not run a toggle twice and
  // cancel itself out.
  connections_.clear();
  auto bind = [this](const Ref<Button>& button, void (SettingsPanel::*handler)()) {
    // The handler pointer is captured by value because the connection outlives this call.
    if (Button* target = button.Get()) connections_.push_back(target->OnClick.Connect([this, handler] { (this->*handler)(); }));
  };
  auto bindCall = [this](const Ref<Button>& button, void (*call)()) {
    if (Button* target = button.Get()) connections_.push_back(target->OnClick.Connect(call));
  };
  bind(CloseButton, &SettingsPanel::Close);
  bind(SoundButton, &SettingsPanel::OnSoundClick);
  bind(MusicButton, &SettingsPanel::OnMusicClick);
  bind(VibrationButton, &SettingsPanel::OnVibrationClick);
  bind(LanguageButton, &SettingsPanel::OnLanguageClick);
  bindCall(TermsButton, &GameOpenPrivacyPage);
  bindCall(RateButton, &GameOpenStorePage);

  const SoundManager* sound = SoundManager::OfGame();
  const Haptics* haptics = GetWorld().Services().Get<Haptics>();
  if (OnOffButton* view = Switch(kSound)) view->SetOn(!sound || !sound->IsMuted);
  if (OnOffButton* view = Switch(kMusic)) view->SetOn(!sound || !sound->IsBGMuted);
  if (OnOffButton* view = Switch(kVibration)) view->SetOn(!haptics || haptics->IsEnabled());
  ShowLanguage();
}

// The list is a reflected field and may be short: with two entries, kVibration (2) yields null and
// callers skip the display.
OnOffButton* SettingsPanel::Switch(SwitchIndex index) const {
  const auto at = static_cast<size_t>(index);
  return at < OnOffButtons.size() ? OnOffButtons[at].Get() : nullptr;
}

void SettingsPanel::OnSoundClick() {
  // Flips the display from its own state, so it relies on Init having matched it to the service.
  if (OnOffButton* view = Switch(kSound)) view->SetOn(!view->IsOn);
  if (SoundManager* sound = SoundManager::OfGame()) {
    sound->MuteUISounds();
    // Switching the effects on is confirmed by a click of its own.
    if (!sound->IsMuted) sound->PlaySound(SoundType::UI_CLICK);
  }
}

void SettingsPanel::OnMusicClick() {
  if (OnOffButton* view = Switch(kMusic)) view->SetOn(!view->IsOn);
  if (SoundManager* sound = SoundManager::OfGame()) sound->MuteBG();
}

void SettingsPanel::OnVibrationClick() {
  Haptics* haptics = GetWorld().Services().Get<Haptics>();
  if (!haptics) return;
  // The new state is read back from the service for both the display and the stored preference, so
  // the two agree.
  haptics->SetEnabled(!haptics->IsEnabled());
  if (OnOffButton* view = Switch(kVibration)) view->SetOn(haptics->IsEnabled());
  if (Preferences* preferences = GetWorld().Services().Get<Preferences>()) {
    preferences->SetInt(ConfigManager::kVibrationKey,
                        haptics->IsEnabled() ? ConfigManager::kVibrationOn : ConfigManager::kVibrationOff);
  }
  if (haptics->IsEnabled()) haptics->LightImpulse();
}

void SettingsPanel::OnLanguageClick() {
  LocaleManager* locale = GameLocale();
  if (!locale) return;
  const Lang next = locale->CurrentLanguage() == Lang::en ? Lang::ru : Lang::en;
  // The label changes only when the locale manager accepts the language.
  if (locale->SetLanguage(next)) ShowLanguage();
}

void SettingsPanel::ShowLanguage() {
  Label* label = LanguageLabel.Get();
  const LocaleManager* locale = GameLocale();
  if (!label) return;
  // The enum's value is the index into kLanguageNames, so both must keep the same order; a value
  // past the table shows its first name.
  const auto index = static_cast<size_t>(locale ? locale->CurrentLanguage() : Lang::en);
  label->SetText(index < std::size(kLanguageNames) ? kLanguageNames[index] : kLanguageNames[0]);
}

}  // namespace pigmenta
