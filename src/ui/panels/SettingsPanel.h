#pragma once
// SettingsPanel: the switches for sound effects, music and vibration, the language, the
// privacy policy page and the store page. Every switch takes effect and is stored at once,
// so the panel shows the same state when it opens again, also after a restart.
#include <vector>
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "ui/BasePanel.h"

namespace pigmenta {

class OnOffButton;

class SettingsPanel final : public BasePanel {
  PG_COMPONENT(SettingsPanel)
 public:
  /// Positions in OnOffButtons.
  enum SwitchIndex { kSound = 0, kMusic = 1, kVibration = 2 };

  Ref<Button> SoundButton;
  Ref<Button> MusicButton;
  Ref<Button> VibrationButton;
  /// The three switch displays, in the order sound, music, vibration.
  std::vector<Ref<OnOffButton>> OnOffButtons;
  Ref<Button> TermsButton;
  /// Switches between English and Russian; LanguageLabel names the language in use.
  Ref<Button> LanguageButton;
  Ref<Label> LanguageLabel;
  /// Opens the game's page in the store, where the player can rate it.
  Ref<Button> RateButton;

  /// Binds the buttons and shows the current state of each switch.
  void Init();

  void OnSoundClick();
  void OnMusicClick();
  void OnVibrationClick();
  void OnLanguageClick();

 private:
  OnOffButton* Switch(SwitchIndex index) const;
  void ShowLanguage();
  std::vector<Connection> connections_;
};

}  // namespace pigmenta
