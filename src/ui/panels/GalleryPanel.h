#pragma once
// GalleryPanel: the full-screen list of every configured level as a grid of tiles
// (LevelView), scrolled by drag and mouse wheel, then the player's own pictures under the
// "My pictures" header (MyPictures; GalleryPanelMine.cpp). A tap on an open tile plays that
// level again from the gallery; without a life it offers one instead. An own picture is
// always open and shows its thumbnail; a long press or a right click on it asks whether to
// remove it.
//
// A level name that repeats in the list makes one tile, at its first position; every tile
// keeps its position's number. Tiles are made one per frame (those in view first), so a
// long gallery opens at once; only the rows in view and one row on either side are switched
// on, so a tile far outside the view costs nothing per frame; and at most one thumbnail is
// built per frame.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/Panel.h"

namespace pigmenta {

class LevelView;

class GalleryPanel final : public Panel {
  PG_COMPONENT(GalleryPanel)
 public:
  using PanelCallback = std::function<void(Panel*)>;

  /// One tile of the grid: the level's name, its number and how it shows.
  struct Entry {
    std::string LName;
    int32_t Num = 0;
    bool IsLocked = false;
    bool IsSolved = false;
    /// One of the player's own pictures (LName is its level identifier).
    bool IsMine = false;
    /// A slot without a tile: the rest of a row, or the row of the "My pictures" header.
    bool IsBlank = false;
  };

  Ref<Button> CloseButton;
  /// The scroll view's content: parent of the tiles, anchored at the top of its viewport.
  Ref<RectTransform> LevelsContainer;
  Ref<::pigmenta::ScrollRect> ScrollRect;
  std::string LevelViewPrefab = "LevelView";
  /// Grid: cell size and spacing, columns, and the space above the first row (canvas units).
  Vec2 CellSize{300.0f, 300.0f};
  Vec2 CellSpacing{30.0f, 30.0f};
  int32_t ColumnCount = 3;
  float PaddingTop = 20.0f;
  float PaddingBottom = 60.0f;
  /// The "My pictures" header under the content (inactive in the template; placed on its
  /// row here) and its hint, which says how to add pictures while there are none.
  Ref<RectTransform> MyPicturesHeader;
  Ref<Label> MyPicturesHint;
  /// A tile to scroll to and make stand out once made (a picture just imported).
  std::string HighlightUID;
  PanelCallback CloseCallback;
  /// The tiles made so far, by level name.
  std::map<std::string, Ref<LevelView>> LevelViews;

  /// Keeps the close callback, binds the close button, and starts building the tiles.
  void Init(PanelCallback closeCallback);
  void Close();
  /// The tap handler of every tile.
  void OnClickLevelView(const std::string& LName, LevelView* view);

  /// The tiles for a level list with the player on `currentLevel` and `totalLevel` levels
  /// done plus one: first occurrences only, locked above the current level, solved below it
  /// (and the last level once it has been completed).
  static std::vector<Entry> Entries(const std::vector<std::string>& allLevels, int32_t currentLevel,
                                    int32_t totalLevel);
  /// Appends the header row and the player's pictures, in import order, after `entries`
  /// (whose last row is filled up with blank slots). The header's first slot.
  static size_t AppendMyPictures(std::vector<Entry>& entries, const std::vector<std::string>& uids, int32_t columns);
  const std::vector<Entry>& GridEntries() const { return entries_; }
  /// Shows the player's pictures again as the store now holds them (after an import or a
  /// removal), making `highlightUID` stand out when given.
  void RefreshMyPictures(const std::string& highlightUID = {});
  /// The long press or right click of an own picture's tile: the question, then the removal.
  void OnRemoveLevelView(const std::string& LName);
  /// The grid slots [first, last) that are switched on (the rows in view and one either side).
  std::pair<size_t, size_t> ActiveSlots() const { return {activeBegin_, activeEnd_}; }

  void LateUpdate() override;

 private:
  Routine BuildLevelViews();
  /// The slot to make next: the first missing one in view, else the first missing at all;
  /// entries_.size() when every tile exists.
  size_t NextSlotToMake();
  void MakeTile(size_t slot);
  Vec2 SlotPosition(size_t slot) const;
  std::pair<size_t, size_t> SlotsInView(int32_t marginRows) const;
  /// The scroll view's height in canvas units (a whole screen before the first layout).
  float ViewportHeight() const;
  void UpdateActiveSlots();
  /// The whole grid's entries: the configured levels, then the player's pictures.
  void BuildEntries();
  void SizeContent();
  void PlaceMyPicturesHeader();
  void MakeMineTile(LevelView& view);
  /// Scrolls so the slot is in the middle of the view (as far as the content allows).
  void ScrollToSlot(size_t slot);
  Routine Highlight(Ref<LevelView> view);

  std::vector<Entry> entries_;
  std::vector<Ref<LevelView>> tiles_;  // by slot; empty until made
  size_t firstMissing_ = 0;
  size_t headerSlot_ = 0;
  size_t activeBegin_ = 0;
  size_t activeEnd_ = 0;
  int64_t thumbnailFrame_ = -1;
  Connection closeConnection_;
};

}  // namespace pigmenta
