#pragma once
// ShellsPart: the column of waiting shells during play, one ShellUIView per waiting entry of
// the catapult, top first. As entries are used up the column scrolls up a row and the used
// view slides out; a tap on a view (when switching is allowed) moves it to the top and asks
// the catapult to load that kind next.
#include <functional>
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

class ShellUIView;
class Transform;

class ShellsPart final : public Component {
  PG_COMPONENT(ShellsPart)
 public:
  /// Vertical distance between two views, canvas units; seconds of a scroll.
  static constexpr float Y_BETWEEN = 172.0f;
  static constexpr float kScrollSeconds = 0.5f;
  using RearrangeCallback = std::function<void(ShellUIView* view, int32_t oldIndex)>;

  /// Template name of one entry view.
  std::string ShellUIViewTemplate = "ShellUIView";
  /// Parent of the views; scrolled up as entries are used.
  Ref<RectTransform> Container;
  /// The views, top first; empty after Disable.
  std::vector<Ref<ShellUIView>> ViewList;
  /// The container's local position before the first frame.
  Vec3 StartPos{0.0f};
  /// Seconds of the reorder animation.
  float SwitchTime = 0.3f;
  bool CanSwitchShells = false;
  bool Disabled = false;
  /// The catapult's reorder (the view tapped and its former position).
  RearrangeCallback RearrangeShellsOrderCallback;

  void Awake() override;
  /// Play starts: updates are taken again and the column is back at its start.
  void SetNewGame();
  /// Ignores updates from now on and removes every view at once.
  void Disable(bool animate);
  /// Follows the catapult's waiting list (the loaded shell is not in it).
  void Set(const std::vector<StrInt>& shells);
  /// Moves `view` to the top and tells the catapult.
  void SetFirst(ShellUIView* view);
  /// Where granted shells land: the last view's icon; the container (and "ViewList is null")
  /// without views.
  Transform* GetNextShellTransformByID(const std::string& shellType);

 private:
  ShellUIView* InitShellUIView(const std::string& type, int32_t num);
  ShellUIView* ViewAt(size_t index);
  void HideView(ShellUIView* view);
  void ResetContainer();
  void ScrollUpOneRow();
  void Prune();

  float scrollTargetY_ = 0.0f;
};

}  // namespace pigmenta
