// The player's own pictures in the gallery: a header row after the configured levels, their
// tiles open with the picture showing, a long press asking whether to remove one, and the
// removal taking the tile and the files away.
#include <unistd.h>

#include <filesystem>

#include "config/ConfigManager.h"
#include "config/MyPictures.h"
#include "config/PictureImport.h"
#include "engine/input/InputSystem.h"
#include "game/ui/PanelFixture.h"
#include "ui/LevelView.h"
#include "ui/panels/GalleryPanel.h"
#include "ui/panels/RemovePicturePanel.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using Entry = GalleryPanel::Entry;

// With 5 levels in 3 columns, slot 5 is padding, the header row takes slots 6 to 8, and the first
// picture lands in slot 9, 11 entries in all. Six levels fill their rows, so the header is at 6
// again without padding; with none it starts at 0.
TEST(GalleryMineEntriesTest, TheHeaderTakesARowOfItsOwnAfterTheConfiguredLevels) {
  struct Case {
    size_t configured;
    int32_t columns;
    size_t header;
  };
  for (const Case& c : std::vector<Case>{{5, 3, 6}, {6, 3, 6}, {0, 3, 0}, {4, 1, 4}}) {
    std::vector<Entry> entries(c.configured);
    const size_t header = GalleryPanel::AppendMyPictures(entries, {"mine:a", "mine:b"}, c.columns);
    EXPECT_EQ(header, c.header) << c.configured << " in " << c.columns;
    ASSERT_EQ(entries.size(), c.header + static_cast<size_t>(c.columns) + 2);
    // Padding and header row are both blank entries, so the loop runs from the last configured
    // level to the first picture.
    for (size_t slot = c.configured; slot < c.header + static_cast<size_t>(c.columns); ++slot)
      EXPECT_TRUE(entries[slot].IsBlank) << slot;
    const Entry& first = entries[c.header + static_cast<size_t>(c.columns)];
    EXPECT_EQ(first.LName, "mine:a");
    EXPECT_TRUE(first.IsMine && first.IsSolved && !first.IsLocked && !first.IsBlank);
  }
}

// Fixture with one imported picture, two configured levels and a store on disk.
class GalleryMineTest : public PanelFixture {
 protected:
  // The process id keeps test runs at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("pigmenta-gallery-mine-" + std::to_string(::getpid()));
  MyPictures* store = nullptr;

  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(library.AddJsonText("RemovePicturePanel", ReadTemplateText("RemovePicturePanel")));
    // Clears what an earlier run with the same id may have left; this must come before the store
    // is made on the folder.
    fs::remove_all(folder);
    // The world's services own the store; the fixture keeps a plain pointer, valid as long as the
    // world is.
    store = &world.Services().Add(std::make_unique<MyPictures>(folder));
    const std::string lake = std::string(PIGMENTA_TEST_DATA_DIR) + "/config/fixtures/lake.png";
    // The display name becomes part of the id: "Lake" is found as "mine:Lake" and stored in the
    // subfolder Lake.
    ASSERT_TRUE(ImportPicture(*store, lake, "Lake").Ok());
    AddGameRoot(100, 5);
    auto* config = game->GetGameObject().AddComponent<ConfigManager>();
    config->AllLevels = {"Level1", "Level2"};
    game->ConfigManager = config;
    manager->UIElementsContainer = world.CreateObject("Display");
  }
  void TearDown() override {
    // The game is reached through a static instance, so it is destroyed here to keep it from
    // reaching the next test. The folder goes afterwards.
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
    fs::remove_all(folder);
  }
  GalleryPanel& OpenGallery() {
    EXPECT_TRUE(manager->ShowGalleryPanel());
    Run(0.5);
    return Must(dynamic_cast<GalleryPanel*>(Stack().back()));
  }
};

TEST_F(GalleryMineTest, AnOwnPictureIsAnOpenTileUnderItsHeader) {
  GalleryPanel& gallery = OpenGallery();
  EXPECT_TRUE(Must(gallery.MyPicturesHeader).GetGameObject().ActiveSelf());
  LevelView& tile = Must(gallery.LevelViews.at("mine:Lake"));
  EXPECT_TRUE(Must(tile.Btn).Interactable);
  EXPECT_TRUE(tile.IsSolved);
  // Below the header, which is below the configured levels.
  const float header = Must(gallery.MyPicturesHeader).AnchoredPosition.y;
  // Positions fall as the list goes down, so a smaller y means further below.
  EXPECT_LT(Must(tile.GetGameObject().GetComponent<RectTransform>()).AnchoredPosition.y, header);
  const LevelView& configured = Must(gallery.LevelViews.at("Level2"));
  EXPECT_GT(Must(configured.GetGameObject().GetComponent<RectTransform>()).AnchoredPosition.y, header);
}

TEST_F(GalleryMineTest, ALongPressAsksAndYesRemovesTheTileAndItsFiles) {
  GalleryPanel& gallery = OpenGallery();
  LevelView& tile = Must(gallery.LevelViews.at("mine:Lake"));
  // The point is computed once and used for both press and release, so the finger doesn't move and
  // the press can't turn into a drag.
  const Vec2 at = Centre(tile.Btn);
  // A short tap plays; only a press held long enough asks.
  ui.ProcessPointer(world, 0, PointerPhase::Down, at);
  // Held 0.1 s longer than the limit, so the question must come from the hold itself, before the
  // release below.
  Run(LevelView::kRemoveHoldSeconds + 0.1);
  ui.ProcessPointer(world, 0, PointerPhase::Up, at);
  Run(0.8);
  auto* question = dynamic_cast<RemovePicturePanel*>(Stack().back());
  ASSERT_NE(question, nullptr) << "the long press did not ask";
  EXPECT_EQ(Must(question->NameLabel).Text, "Lake");
  EXPECT_EQ(Stack().size(), 2u) << "the release must not also play the picture";
  Tap(Centre(question->YesButton));
  Run(1.0);
  // Yes has three effects, each checked apart: the store forgets the picture, its folder is gone
  // from disk, and the gallery drops the tile while staying open itself.
  EXPECT_EQ(store->Find("mine:Lake"), nullptr);
  EXPECT_FALSE(fs::exists(folder / "Lake"));
  EXPECT_FALSE(gallery.LevelViews.contains("mine:Lake"));
  EXPECT_EQ(dynamic_cast<GalleryPanel*>(Stack().back()), &gallery);
}

TEST_F(GalleryMineTest, ARightClickAsksToo) {
  auto& input = world.AddSystem(std::make_unique<InputSystem>());
  GalleryPanel& gallery = OpenGallery();
  InputEvent click;
  click.kind = InputEvent::Kind::MouseDown;
  click.button = 1;
  click.position = Centre(Must(gallery.LevelViews.at("mine:Lake")).Btn);
  // The event is only queued here; the input system hands it on during the Run that follows.
  input.Queue(click);
  Run(0.8);
  EXPECT_NE(dynamic_cast<RemovePicturePanel*>(Stack().back()), nullptr);
  // Only the own picture's tile answers a right click.
  EXPECT_EQ(Stack().size(), 2u);
}

TEST_F(GalleryMineTest, NoKeepsThePicture) {
  GalleryPanel& gallery = OpenGallery();
  // Calls the gallery directly, without a pointer press, since only the answer matters here.
  gallery.OnRemoveLevelView("mine:Lake");
  Run(0.8);
  auto* question = dynamic_cast<RemovePicturePanel*>(Stack().back());
  ASSERT_NE(question, nullptr);
  Tap(Centre(question->NoButton));
  Run(1.0);
  // Both the store and the gallery are checked, as either could lose the picture without the
  // other.
  EXPECT_NE(store->Find("mine:Lake"), nullptr);
  EXPECT_TRUE(gallery.LevelViews.contains("mine:Lake"));
}

}  // namespace
}  // namespace pigmenta
