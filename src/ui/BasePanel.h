#pragma once
// BasePanel: the popup base. Show dims the backdrop in and punches the window; Close
// fades the backdrop out and shrinks the window, and the end of that fade is the end of
// the close. While either animation runs the panel still takes touches (nothing reaches
// what lies beneath) but its controls do not react.
//
// A close request is honoured once: it is ignored while the appear animation runs or a
// close has begun, and a subclass's own close steps (OnCloseBegin) run only when the close
// actually begins, so a double tap or the back key during the appear animation never runs
// a caller's callback twice.
#include <functional>
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/Panel.h"

namespace pigmenta {

class BasePanel : public Panel {
 public:
  using PanelCallback = std::function<void(Panel*)>;

  /// Interactable off while animating; it keeps blocking touches throughout.
  Ref<CanvasGroup> PanelCanvasGroup;
  /// The window body that punches in and scales out.
  Ref<RectTransform> InnerPanel;
  /// The dimming backdrop; its fade-out drives the end of closing.
  Ref<Image> BcgrImage;
  /// The window's close button; subclasses bind it in their Init.
  Ref<Button> CloseButton;
  bool IsShowingAnim = false;
  bool IsClosing = false;
  /// Called with this panel when closing begins / when the close animation has ended.
  PanelCallback CloseStartCallback;
  PanelCallback CloseFinishCallback;

  bool IsPopup() const override { return true; }
  bool IsNeedRes() const override { return false; }

  void InitCloseCallbacks(PanelCallback closeStart, PanelCallback closeFinish);
  /// Starts the appear animation (0.3 s backdrop fade, 0.5 s window punch). Labels whose
  /// text is a localisation key ("SID_...") are shown translated from here on.
  void Show();
  /// Starts closing unless the appear animation runs or a close has begun.
  void Close();
  /// True when a Close request now would begin closing.
  bool CanClose() const { return !IsShowingAnim && !IsClosing; }

 protected:
  /// A subclass's own close steps; runs once, as the close begins, before CloseStartCallback.
  virtual void OnCloseBegin() {}

 private:
  void OnCompleteShowAnimation();
  void OnCompleteCloseAnimation();
  void SetControlsReact(bool react);
  void LocalizeLabels();
};

}  // namespace pigmenta
