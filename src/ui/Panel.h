#pragma once
// Panel: the base of every window that is not part of the level (shop, gallery, popups).
// The panel manager (UIManager) creates panels from templates, keeps them on its stack and
// destroys them when their close ends; a panel holds no reference back to the stack.
#include "engine/scene/Component.h"
#include "services/SoundType.h"

namespace pigmenta {

class Panel : public Component {
 public:
  /// Popups appear over what is shown; full-screen panels cover the level.
  virtual bool IsPopup() const { return false; }
  /// Whether the resource counters are shown while this panel is the one on top.
  virtual bool IsNeedRes() const { return false; }
  /// Whether the back key closes this panel when it is on top.
  virtual bool ClosesOnBack() const { return true; }
  /// The sound the panel makes as it appears (SHOW_UI unless a panel asks otherwise).
  virtual void SetAppearSound(SoundType sType) { AppearSound = sType; }
  SoundType GetAppearSound() const { return AppearSound; }
  /// Plays the appear sound through the game's sound manager; silent without one.
  void PlayAppearSound() const;

 private:
  SoundType AppearSound = SoundType::SHOW_UI;
};

}  // namespace pigmenta
