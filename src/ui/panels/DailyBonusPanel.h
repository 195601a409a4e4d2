#pragma once
// DailyBonusPanel: the full-screen window of the daily bonus. It shows the stretch of the
// cycle holding the next day to take (DisplayDays tiles at a time: days 1-7, then 8-14 of a
// longer cycle); the taken days carry their tick and today's tile, when a bonus can be
// taken, is the one to tap. Taking it closes the panel.
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/Panel.h"

namespace pigmenta {

class DailyBonusEntryView;
class DailyBonusManager;
struct DailyBonusSettings;

class DailyBonusPanel final : public Panel {
  PG_COMPONENT(DailyBonusPanel)
 public:
  using CloseCallback = std::function<void(Panel*)>;

  Ref<Button> CloseButton;
  /// Template name of one day tile.
  std::string DailyBonusEntryViewPrefab = "DailyBonusEntryView";
  /// Parent of the tiles.
  Ref<GameObject> DailyBonusEntryContainer;
  /// The button of the tile that can be taken now; empty when none can (what a player, the
  /// built-in one included, taps).
  Ref<Button> TodayButton;

  bool IsPopup() const override { return false; }
  bool IsNeedRes() const override { return true; }

  /// Builds the tiles from the daily bonus manager and its settings; `closeCallback` (when
  /// given) runs with this panel when the close button is tapped or the day is taken.
  void Init(CloseCallback closeCallback);
  /// The same, on the given manager and settings (tests, tools).
  void Init(const DailyBonusManager* bonus, const DailyBonusSettings* settings, CloseCallback closeCallback);
  const std::vector<Ref<DailyBonusEntryView>>& Entries() const { return entries_; }
  void OnDestroy() override;

 private:
  DailyBonusEntryView* MakeEntry();
  void RequestClose();

  CloseCallback closeCallback_;
  std::vector<Ref<DailyBonusEntryView>> entries_;
  Connection closeConnection_;
};

}  // namespace pigmenta
