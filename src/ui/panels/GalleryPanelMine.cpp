// The gallery's own-pictures half: the "My pictures" header after the configured levels, the
// tiles of the player's imported pictures, their removal, and making a new one stand out.
#include <algorithm>

#include "config/MyPictures.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "state/UserProfile.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelView.h"
#include "ui/UIManager.h"
#include "config/UIText.h"
#include "ui/panels/GalleryPanel.h"

namespace pigmenta {
namespace {
constexpr std::string_view kHintEmpty = "SID_GALLERY_MINE_EMPTY";
constexpr std::string_view kHintRemove = "SID_GALLERY_MINE_HINT";
// The new tile's welcome: a few punches of its scale, its frame lit in the game's accent.
constexpr int kHighlightPulses = 3;
constexpr float kPulseSeconds = 0.6f;
constexpr float kPulseGapSeconds = 0.35f;
const Color kHighlightColor{1.0f, 0.84f, 0.42f, 1.0f};
}  // namespace

// Filling up the last row keeps the header on a row of its own. With 7 entries and 3 columns, two
// blanks bring the list to 9, the header row takes slots 9 to 11, 9 is returned, and the first
// picture sits in slot 12.
size_t GalleryPanel::AppendMyPictures(std::vector<Entry>& entries, const std::vector<std::string>& uids,
                                      int32_t columns) {
  // The same lower limit of one column as in SlotPosition, so both agree on where a row begins.
  const auto perRow = static_cast<size_t>(std::max(1, columns));
  Entry blank;
  blank.IsBlank = true;
  while (entries.size() % perRow != 0) entries.push_back(blank);
  const size_t header = entries.size();
  entries.insert(entries.end(), perRow, blank);
  for (const std::string& uid : uids) {
    Entry entry;
    entry.LName = uid;
    entry.IsMine = true;
    entry.IsSolved = true;  // the player knows the picture: its thumbnail shows from the start
    entries.push_back(std::move(entry));
  }
  return header;
}

void GalleryPanel::BuildEntries() {
  const std::vector<std::string>* levels = GameAllLevels();
  const UserProfile* user = GameUser();
  const int32_t current = GameLevel();
  entries_ = levels ? Entries(*levels, current, user ? user->TotalLevel : current) : std::vector<Entry>{};
  const MyPictures* mine = GetWorld().Services().Get<MyPictures>();
  // Without a store there is no header row; headerSlot_ then points past the last entry, so no
  // slot counts as an own picture.
  if (!mine) {
    headerSlot_ = entries_.size();
    return;
  }
  std::vector<std::string> uids;
  for (const MyPicture& picture : mine->Pictures()) uids.push_back(picture.UID);
  headerSlot_ = AppendMyPictures(entries_, uids, ColumnCount);
}

void GalleryPanel::PlaceMyPicturesHeader() {
  RectTransform* header = MyPicturesHeader.Get();
  if (!header) return;
  const MyPictures* mine = GetWorld().Services().Get<MyPictures>();
  header->GetGameObject().SetActive(mine != nullptr);
  if (!mine) return;
  header->AnchorMin = header->AnchorMax = Vec2(0.5f, 1.0f);
  // The header is centred on its blank row. At slot 9 with 3 columns and the default sizes that is
  // row 3, so y = -(20 + 3 * 330 + 150) = -1160.
  header->AnchoredPosition = Vec2(0.0f, SlotPosition(headerSlot_).y);
  if (Label* hint = MyPicturesHint.Get()) hint->SetText(LocalizedText(mine->Pictures().empty() ? kHintEmpty : kHintRemove));
}

void GalleryPanel::MakeMineTile(LevelView& view) {
  Ref<GalleryPanel> self(this);
  view.RemoveCallback = [self](const std::string& name) {
    if (GalleryPanel* gallery = self.Get()) gallery->OnRemoveLevelView(name);
  };
}

void GalleryPanel::ScrollToSlot(size_t slot) {
  RectTransform* content = LevelsContainer.Get();
  if (!content) return;
  const float height = ViewportHeight();
  // SlotPosition gives a negative y, so the sign is turned to get the distance from the content's
  // top. A tile in row 5 has its centre at 20 + 5 * 330 + 150 = 1820, and a view 1920 high scrolls
  // to 1820 - 960 = 860 if the content is long enough. Content shorter than the view stays at 0.
  const float centre = -SlotPosition(slot).y;
  const float most = std::max(0.0f, content->SizeDelta.y - height);
  content->AnchoredPosition.y = std::clamp(centre - height * 0.5f, 0.0f, most);
}

Routine GalleryPanel::Highlight(Ref<LevelView> view) {
  // The tile's button owns its frame's colour; its normal colour is what glows.
  LevelView* tile = view.Get();
  Button* button = tile ? tile->Btn.Get() : nullptr;
  if (!button) co_return;
  // Remembered before the tween changes it, so the last step can fade back to it.
  const Color normal = button->NormalColor;
  Ref<Button> glow(button);
  auto get = [glow] {
    const Button* b = glow.Get();
    return b ? b->NormalColor : Color::White();
  };
  auto set = [glow](Color c) {
    if (Button* b = glow.Get()) b->NormalColor = c;
  };
  TweenColor(*button, get, set, kHighlightColor, kPulseSeconds);
  for (int pulse = 0; pulse < kHighlightPulses; ++pulse) {
    // The tile may have been destroyed during the wait, so it is looked up again before each
    // pulse.
    tile = view.Get();
    if (!tile) co_return;
    TweenPunchScale(tile->GetTransform(), Vec3(0.18f, 0.18f, 0.0f), kPulseSeconds, 6, 0.6f);
    // The wait outlasts the punch by the gap, so each pulse ends before the next begins: 0.95 s
    // apiece, about 2.85 s for three.
    co_await Seconds(kPulseSeconds + kPulseGapSeconds);
  }
  if (glow) TweenColor(*glow.Get(), get, set, normal, kPulseSeconds);
}

void GalleryPanel::RefreshMyPictures(const std::string& highlightUID) {
  // The configured part stays; every own tile is made again from the store.
  for (size_t slot = headerSlot_; slot < tiles_.size(); ++slot) {
    if (LevelView* view = tiles_[slot].Get()) {
      // The name is read from the view, so the map entry has to go before the tile is destroyed.
      LevelViews.erase(view->LName);
      GetWorld().Destroy(&view->GetGameObject());
    }
  }
  HighlightUID = highlightUID;
  // A build routine may still be running; left alive, it would make tiles alongside the one
  // started below.
  StopAllRoutines();
  // BuildEntries sets headerSlot_ again, so the old boundary is kept for the steps after it.
  const size_t keep = headerSlot_;
  BuildEntries();
  // Two steps on purpose: the first drops the references to all own tiles, the second adds empty
  // ones for the new entries. A single resize would leave stale references in the slots that
  // remain.
  tiles_.resize(keep);
  tiles_.resize(entries_.size());
  // The search for missing tiles must go back to the first own slot if it had already passed it.
  firstMissing_ = std::min(firstMissing_, keep);
  SizeContent();
  PlaceMyPicturesHeader();
  for (size_t slot = keep; slot < entries_.size(); ++slot)
    if (!HighlightUID.empty() && entries_[slot].LName == HighlightUID) ScrollToSlot(slot);
  std::tie(activeBegin_, activeEnd_) = SlotsInView(1);
  // The scroll may have moved the range, and UpdateActiveSlots applies only later changes, so each
  // kept tile is set directly here.
  for (size_t slot = 0; slot < keep; ++slot) {
    if (LevelView* view = tiles_[slot].Get()) view->GetGameObject().SetActive(slot >= activeBegin_ && slot < activeEnd_);
  }
  StartRoutine(BuildLevelViews());
}

void GalleryPanel::OnRemoveLevelView(const std::string& LName) {
  const MyPictures* mine = GetWorld().Services().Get<MyPictures>();
  const MyPicture* picture = mine ? mine->Find(LName) : nullptr;
  UIManager* ui = GameUI();
  if (!picture || !ui) return;
  Ref<GalleryPanel> self(this);
  // The answer comes later, so the callback carries its own copy of the name instead of the
  // reference passed in.
  const std::string uid = LName;
  ui->ShowRemovePicturePanel(picture->Name, [self, uid] {
    GalleryPanel* gallery = self.Get();
    MyPictures* store = gallery ? gallery->GetWorld().Services().Get<MyPictures>() : nullptr;
    // The grid is rebuilt only if the store really removed the picture. The call without an
    // argument also clears HighlightUID.
    if (store && store->Remove(uid)) gallery->RefreshMyPictures();
  });
}

}  // namespace pigmenta
