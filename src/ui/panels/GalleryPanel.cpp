/*
 * Builds a scrolling grid of level tiles bit by bit and keeps just the rows near the view switched
 * on. Init turns the level list into entries_, sizes the content, scrolls if a tile is to be
 * highlighted, and starts a routine that makes one tile per frame. A slot is the shared index into
 * entries_ and tiles_, so both vectors have to keep the same length and order. LateUpdate compares
 * the scroll position with the active range and switches tiles as rows come and go. Tiles report
 * back through callbacks that hold a Ref to the gallery.
 */
#include "ui/panels/GalleryPanel.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "state/ResourcesManager.h"
#include "state/UserProfile.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelView.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
// Before the first layout the viewport has no size yet: assume a whole screen.
constexpr float kViewportFallbackHeight = 1920.0f;
}  // namespace

PG_REFLECT(GalleryPanel, PG_FIELD(CloseButton), PG_FIELD(LevelsContainer), PG_FIELD(ScrollRect),
           PG_FIELD(LevelViewPrefab), PG_FIELD(CellSize), PG_FIELD(CellSpacing), PG_FIELD(ColumnCount),
           PG_FIELD(PaddingTop), PG_FIELD(PaddingBottom), PG_FIELD(MyPicturesHeader), PG_FIELD(MyPicturesHint),
           PG_FIELD(HighlightUID))
PG_EXPORT_COMPONENT(GalleryPanel)

std::vector<GalleryPanel::Entry> GalleryPanel::Entries(const std::vector<std::string>& allLevels,
                                                       int32_t currentLevel, int32_t totalLevel) {
  const auto configured = static_cast<int32_t>(allLevels.size());
  std::vector<Entry> entries;
  std::unordered_set<std::string_view> seen;
  for (size_t i = 0; i < allLevels.size(); ++i) {
    // The set holds views into allLevels, which outlives it. A repeated name is skipped while i
    // still advances, so the list a, b, a, c gives tiles numbered 1, 2 and 4.
    if (!seen.insert(allLevels[i]).second) continue;
    Entry entry;
    entry.LName = allLevels[i];
    entry.Num = static_cast<int32_t>(i) + 1;
    // With currentLevel 3, levels 1 and 2 are solved, 3 is open and 4 onwards are locked.
    entry.IsLocked = entry.Num > currentLevel;
    // The last configured level stays the current one after it is solved; only the count of
    // completed levels tells it apart.
    entry.IsSolved = entry.Num < currentLevel || (entry.Num == configured && totalLevel > configured);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void GalleryPanel::Init(PanelCallback closeCallback) {
  CloseCallback = std::move(closeCallback);
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { Close(); });
  PlayAppearSound();
  BuildEntries();
  tiles_.assign(entries_.size(), Ref<LevelView>());
  LevelViews.clear();
  firstMissing_ = 0;
  // The content height has to be set before any scrolling, since ScrollToSlot clamps against it.
  SizeContent();
  PlaceMyPicturesHeader();
  for (size_t slot = 0; slot < entries_.size(); ++slot)
    if (!HighlightUID.empty() && entries_[slot].LName == HighlightUID) ScrollToSlot(slot);
  // Taken after the scroll and before the routine starts: MakeTile uses this range to decide
  // whether a new tile stays switched on.
  std::tie(activeBegin_, activeEnd_) = SlotsInView(1);
  StartRoutine(BuildLevelViews());
}

void GalleryPanel::SizeContent() {
  const int32_t columns = std::max(1, ColumnCount);
  // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows. With the default
  // sizes the content is then 20 + 60 + 3 * 300 + 2 * 30 = 1040 high.
  const auto rows = static_cast<float>((entries_.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  if (RectTransform* content = LevelsContainer.Get()) {
    content->SizeDelta.y = PaddingTop + PaddingBottom + rows * CellSize.y + std::max(0.0f, rows - 1.0f) * CellSpacing.y;
  }
}

// Closing is left entirely to the callback given to Init; without one a call does nothing.
void GalleryPanel::Close() {
  if (CloseCallback) CloseCallback(this);
}

Routine GalleryPanel::BuildLevelViews() {
  // The slot is chosen afresh after each frame's wait, so scrolling during the build moves the
  // work to the rows now in view.
  for (size_t slot = NextSlotToMake(); slot < entries_.size(); slot = NextSlotToMake()) {
    MakeTile(slot);
    co_await NextFrame();
  }
}

// Blank slots count as done in both searches, because they get no tile. firstMissing_ moves only
// forward here, so later calls need not scan the finished start of the grid again;
// RefreshMyPictures pulls it back when tiles are dropped.
size_t GalleryPanel::NextSlotToMake() {
  const auto [begin, end] = SlotsInView(0);
  for (size_t slot = begin; slot < end; ++slot) {
    if (!tiles_[slot] && !entries_[slot].IsBlank) return slot;
  }
  while (firstMissing_ < tiles_.size() && (tiles_[firstMissing_] || entries_[firstMissing_].IsBlank)) ++firstMissing_;
  return firstMissing_;
}

Vec2 GalleryPanel::SlotPosition(size_t slot) const {
  const int32_t columns = std::max(1, ColumnCount);
  const auto column = static_cast<float>(slot % static_cast<size_t>(columns));
  const auto row = static_cast<float>(slot / static_cast<size_t>(columns));
  const float step = CellSize.x + CellSpacing.x;
  // Columns are centred on x = 0: three columns with a step of 330 land at -330, 0 and 330. Rows
  // run downwards as negative y, so with the default sizes the first row's centre is at -(20 +
  // 150) = -170 and the second's at -500.
  const float x = (column - static_cast<float>(columns - 1) * 0.5f) * step;
  const float y = -(PaddingTop + row * (CellSize.y + CellSpacing.y) + CellSize.y * 0.5f);
  return {x, y};
}

float GalleryPanel::ViewportHeight() const {
  // A scroll view without a separate viewport is measured by its own rectangle.
  const ::pigmenta::ScrollRect* scroll = ScrollRect.Get();
  const RectTransform* viewport = scroll ? (scroll->Viewport ? scroll->Viewport.Get()
                                                              : scroll->GetGameObject().GetComponent<RectTransform>())
                                         : nullptr;
  return viewport && viewport->Size().y > 0.0f ? viewport->Size().y : kViewportFallbackHeight;
}

std::pair<size_t, size_t> GalleryPanel::SlotsInView(int32_t marginRows) const {
  const RectTransform* content = LevelsContainer.Get();
  const float offset = content ? content->AnchoredPosition.y : 0.0f;
  const float height = ViewportHeight();
  const float rowStep = std::max(1.0f, CellSize.y + CellSpacing.y);
  const auto columns = static_cast<size_t>(std::max(1, ColumnCount));
  // Rows are signed, since padding and margin can put the first one above the grid; it is clamped
  // to 0 below. At offset 0 with height 1920 and the default sizes, the rows in view are -1 to 5;
  // a margin of 1 makes that -2 to 6, giving slots 0 to 21 (end excluded), cut to the number of
  // entries.
  const auto firstRow = static_cast<int64_t>(std::floor((offset - PaddingTop) / rowStep)) - marginRows;
  const auto lastRow = static_cast<int64_t>(std::floor((offset + height - PaddingTop) / rowStep)) + marginRows;
  const size_t begin = std::min(entries_.size(), static_cast<size_t>(std::max<int64_t>(0, firstRow)) * columns);
  const size_t end = std::min(entries_.size(), static_cast<size_t>(std::max<int64_t>(0, lastRow + 1)) * columns);
  return {begin, std::max(begin, end)};
}

void GalleryPanel::MakeTile(size_t slot) {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  RectTransform* content = LevelsContainer.Get();
  GameObject* object = content && library ? library->Instantiate(LevelViewPrefab, GetWorld(), &content->GetTransform())
                                          : nullptr;
  LevelView* view = object ? object->GetComponent<LevelView>() : nullptr;
  if (!view) {
    LogError("{0} cannot make a gallery tile: no container or template {1}", GetGameObject().Name(), LevelViewPrefab);
    if (object) GetWorld().Destroy(object);
    entries_.resize(slot);  // nothing more can be made; the tiles made so far stay
    tiles_.resize(slot);
    return;
  }
  const Entry& entry = entries_[slot];
  if (auto* rect = object->GetComponent<RectTransform>()) {
    // SlotPosition measures from the top centre of the content to the middle of a cell, so the
    // anchor and pivot must match that.
    rect->AnchorMin = rect->AnchorMax = Vec2(0.5f, 1.0f);
    rect->Pivot = Vec2(0.5f);
    rect->SizeDelta = CellSize;
    rect->AnchoredPosition = SlotPosition(slot);
  }
  Ref<GalleryPanel> self(this);
  // The first tile to ask in a frame gets the turn, and the rest are refused until frameCount
  // changes.
  view->ThumbnailTurn = [self] {
    GalleryPanel* gallery = self.Get();
    if (!gallery) return false;
    const int64_t frame = gallery->GetWorld().Time().frameCount;
    if (gallery->thumbnailFrame_ == frame) return false;
    gallery->thumbnailFrame_ = frame;
    return true;
  };
  view->Init(entry.LName, entry.Num, [self](const std::string& name, LevelView* tile) {
    if (GalleryPanel* gallery = self.Get()) gallery->OnClickLevelView(name, tile);
  });
  view->SetLock(entry.IsLocked);
  view->SetSolved(entry.IsSolved);
  if (entry.IsMine) MakeMineTile(*view);
  tiles_[slot] = view;
  LevelViews[entry.LName] = view;
  if (!HighlightUID.empty() && entry.LName == HighlightUID) StartRoutine(Highlight(view));
  // UpdateActiveSlots acts only when the range changes, so a tile made outside the current range
  // must be switched off here.
  if (slot < activeBegin_ || slot >= activeEnd_) object->SetActive(false);
}

void GalleryPanel::LateUpdate() {
  UpdateActiveSlots();
}

void GalleryPanel::UpdateActiveSlots() {
  const auto [begin, end] = SlotsInView(1);
  if (begin == activeBegin_ && end == activeEnd_) return;
  // Touches just the slots that differ between the two ranges: going from [0, 21) to [3, 24)
  // switches off 0 to 2 and switches on 21 to 23. Slots whose tile is not made yet are passed
  // over.
  auto setActive = [this](size_t from, size_t to, bool active, size_t keepBegin, size_t keepEnd) {
    for (size_t slot = from; slot < to; ++slot) {
      if (slot >= keepBegin && slot < keepEnd) continue;
      if (LevelView* view = tiles_[slot].Get()) view->GetGameObject().SetActive(active);
    }
  };
  setActive(activeBegin_, activeEnd_, false, begin, end);
  setActive(begin, end, true, activeBegin_, activeEnd_);
  activeBegin_ = begin;
  activeEnd_ = end;
}

void GalleryPanel::OnClickLevelView(const std::string& LName, LevelView* /*view*/) {
  ResourcesManager* wallet = GameResources();
  // Lives are checked before anything else, so a player without one gets the offer and the gallery
  // stays open. With no wallet the check is skipped.
  if (wallet && wallet->GetRes(ResType::HEALTH).Value() <= 0) {
    if (UIManager* ui = GameUI()) ui->ShowGetHealthPanel();
    return;
  }
  // A tap while a level is already playing is ignored, so it cannot start a second one.
  if (GameLevelIsPlaying()) return;
  GameStartLevelFromGallery(LName);
  Close();
}

}  // namespace pigmenta
