#pragma once
// Panel: the base of every window that is not part of the level (shop, gallery, popups).
// The panel manager (UIManager) creates panels from templates, keeps them on its stack and
// destroys them when their close ends; a panel holds no reference back to the stack.
#include "engine/scene/Component.h"
#include "services/SoundType.h"

namespace pigmenta {

class Panel : public Component {
 public:
  /// The sound of the panel's appearance.
  SoundType AppearSound = SoundType::SHOW_UI;

  /// Popups appear over what is shown; full-screen panels cover the level.
  virtual bool IsPopup() const { return false; }
  /// Whether the resource counters are shown while this panel is the one on top.
  virtual bool IsNeedRes() const { return false; }
  /// Whether the back key closes this panel when it is on top.
  virtual bool ClosesOnBack() const { return true; }
  virtual void SetAppearSound(SoundType SType) { AppearSound = SType; }
  /// Plays AppearSound through the game root's sound manager; silent without one.
  void PlayAppearSound() const;
};

}  // namespace pigmenta
