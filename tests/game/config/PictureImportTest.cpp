// A player's own picture becomes a level: the import of a test image yields a picture template
// that builds and whose pieces break, with the shells of its size and a gradient of its
// colours; every bad input gives its own problem and leaves the data folder as it was; the
// pictures survive a restart and can be removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "config/MyPictures.h"
#include "config/PictureImport.h"
#include "config/PictureImportJob.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "level/FLevelInfo.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Runs the picture import end to end on a sample PNG and on bad inputs written by the tests.
// ImportPicture turns an image and a name into a stored picture; MyPictures then lists it, returns
// its level template by UID and can remove it. The fixture gives each test its own temporary
// folder, with the inputs in "in" and the store under "data", so a snapshot of "data" shows just
// what an import changed. The last test takes the two-step route: a job bakes the picture and
// StoreBakedPicture saves it.
const std::string kLake = std::string(PIGMENTA_TEST_DATA_DIR) + "/config/fixtures/lake.png";

class PictureImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("pigmenta-import-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left if it ended before TearDown; old pictures would
    // otherwise change names and counts.
    fs::remove_all(root);
    fs::create_directories(root / "in");
    // The "data" folder is not created here, which is why DataFolder has to cope with its absence.
    store = std::make_unique<MyPictures>(root / "data" / MyPictures::kFolderName);
  }
  void TearDown() override { fs::remove_all(root); }

  std::string WriteInput(const std::string& name, const std::string& bytes) {
    const fs::path path = root / "in" / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to an import.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Every path under the data folder, with the size of each file.
  std::set<std::string> DataFolder() const {
    std::set<std::string> all;
    if (!fs::exists(root / "data")) return all;
    for (const auto& entry : fs::recursive_directory_iterator(root / "data"))
      all.insert(entry.path().string() + (entry.is_regular_file() ? ":" + std::to_string(entry.file_size()) : ""));
    return all;
  }

  fs::path root;
  std::unique_ptr<MyPictures> store;
};

TEST_F(PictureImportTest, AnImportedPictureBuildsAsALevelWhosePiecesBreak) {
  // An empty name means that the name comes from the file: "lake.png" gives "lake", and the UID is
  // that name after "mine:".
  const ImportResult result = ImportPicture(*store, kLake, "");
  ASSERT_TRUE(result.Ok()) << result.detail;
  EXPECT_EQ(result.picture.Name, "lake");
  EXPECT_EQ(result.picture.UID, "mine:lake");
  EXPECT_GT(result.picture.Pieces, 100);
  EXPECT_LE(result.picture.Pieces, 3000);

  World world;
  world.AddSystem(std::make_unique<PhysicsSystem>());
  // The level template has its own key, the picture's UID followed by "_level".
  const std::shared_ptr<const Template> picture = store->ReadTemplate("mine:lake_level");
  ASSERT_NE(picture, nullptr);
  GameObject* level = picture->Instantiate(world, nullptr, std::nullopt, std::nullopt, {});
  ASSERT_NE(level, nullptr);
  // One frame runs before the level's components are examined.
  world.Frame(0.02);
  const auto* info = level->GetComponent<FLevelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->UID, "mine:lake");
  ASSERT_FALSE(info->Shells.empty());
  EXPECT_EQ(info->Shells.front().ShellType, ShellType::Bomb);
  EXPECT_FALSE(info->GradientTopColor.empty());
  EXPECT_FALSE(info->GradientBottomColor.empty());
  auto* breakable = level->GetComponentInChildren<PolyMeshBreakable>();
  ASSERT_NE(breakable, nullptr);
  // The count reported by the import must match the pieces of the built level, as the loop below
  // breaks each one and expects PiecesLeft to reach 0.
  EXPECT_EQ(breakable->TotalPieces, result.picture.Pieces);
  auto listener = breakable->OnLevelProgressEvent.Connect([](float, int32_t) {});
  for (const Ref<PolyPiece>& piece : breakable->Pieces) {
    ASSERT_TRUE(piece);
    piece->DestroyPolygon();
  }
  EXPECT_EQ(breakable->PiecesLeft, 0);
  EXPECT_TRUE(store->ReadGalleryMesh("mine:lake").has_value());
}

TEST_F(PictureImportTest, EachBadInputGivesItsMessageAndLeavesTheDataFolderAsItWas) {
  // This first import serves two purposes: it fills the data folder, so the snapshot is not empty,
  // and it occupies the name "Kept" for the NameTaken case.
  ASSERT_TRUE(ImportPicture(*store, kLake, "Kept").Ok());
  const std::set<std::string> before = DataFolder();
  struct Case {
    std::string path;
    std::string name;
    ImportProblem problem;
  };
  // Opening tag of a 100 by 100 canvas; the rows that use it add their content and the closing
  // tag. The TooSmall row writes its own 40 by 40 canvas instead.
  const std::string svgHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
  // The whole list is built before the first import, so all input files exist by then; they lie
  // outside "data" and do not affect the snapshot. A name of blanks is refused as empty, whereas
  // "" lets the import derive one from the file.
  for (const Case& c : std::vector<Case>{
           {WriteInput("notes.png", "this is not a picture"), "", ImportProblem::NotAnImage},
           {(root / "in" / "missing.png").string(), "", ImportProblem::Unreadable},
           {WriteInput("linked.svg", svgHead + "<image href=\"/etc/passwd\" width=\"9\" height=\"9\"/></svg>"), "",
            ImportProblem::ExternalReference},
           {WriteInput("flat.svg", svgHead + "<rect width=\"100\" height=\"100\" fill=\"#808080\"/></svg>"), "",
            ImportProblem::NoContrast},
           {WriteInput("tiny.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"/>"), "",
            ImportProblem::TooSmall},
           {kLake, "   ", ImportProblem::NameEmpty},
           {kLake, std::string(41, 'n'), ImportProblem::NameTooLong},
           {kLake, "../../outside", ImportProblem::NameUnsafe},
           {kLake, ".hidden", ImportProblem::NameUnsafe},
           {kLake, "Kept", ImportProblem::NameTaken},
       }) {
    const ImportResult result = ImportPicture(*store, c.path, c.name);
    EXPECT_EQ(result.problem, c.problem) << c.path << " as \"" << c.name << "\": " << result.detail;
    // Each problem must also have a message key, so that there is something to show the player.
    EXPECT_FALSE(ImportProblemKey(result.problem).empty());
    EXPECT_EQ(DataFolder(), before) << c.path << " as \"" << c.name << "\"";
  }
  EXPECT_EQ(store->Pictures().size(), 1u);
  // DataFolder looks only below "data", so this needs its own check: "../../outside" taken from
  // the store's folder would lead to this path.
  EXPECT_FALSE(fs::exists(root / "outside"));
}

TEST_F(PictureImportTest, PicturesSurviveARestartAndGoWhenRemoved) {
  ASSERT_TRUE(ImportPicture(*store, kLake, "First").Ok());
  const ImportResult second = ImportPicture(*store, kLake, "");
  ASSERT_TRUE(second.Ok());
  // The same call as before, but "lake" is now in use. A derived name moves on to "lake 2", while
  // a name given explicitly would be refused as NameTaken.
  const ImportResult third = ImportPicture(*store, kLake, "");
  ASSERT_TRUE(third.Ok());
  EXPECT_EQ(third.picture.Name, "lake 2");  // a free name next to the first "lake"
  // What an interrupted import or removal leaves behind, and a damaged picture.
  const fs::path folder = store->Folder();
  fs::create_directories(folder / ".incoming-123");
  fs::create_directories(folder / "Broken");

  // A second store over the same folder stands for the restart. It shares no memory with the
  // first, so whatever Scan lists was read from disk.
  MyPictures restarted(folder);
  restarted.Scan();
  std::vector<std::string> names;
  for (const MyPicture& p : restarted.Pictures()) names.push_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "lake", "lake 2"}));  // import order
  EXPECT_FALSE(fs::exists(folder / ".incoming-123"));

  int changes = 0;
  auto counter = restarted.OnChanged.Connect([&changes] { ++changes; });
  // Removal must take effect everywhere at once: one OnChanged call, the folder gone, and neither
  // Find nor ReadTemplate returning the picture. A second removal returns false, and the name is
  // free again.
  ASSERT_TRUE(restarted.Remove("mine:lake"));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(fs::exists(folder / "lake"));
  EXPECT_EQ(restarted.Find("mine:lake"), nullptr);
  EXPECT_EQ(restarted.ReadTemplate("mine:lake_level"), nullptr);
  EXPECT_FALSE(restarted.Remove("mine:lake"));
  EXPECT_EQ(restarted.CheckName("lake"), PictureNameProblem::None);
}

TEST_F(PictureImportTest, AJobBakesOnAWorkerAndTheMainThreadStoresIt) {
  // The UID is fixed when the job starts, so it has to be made from the same name that is later
  // passed to StoreBakedPicture, here "Worker".
  PictureImportJob job(kLake, MyPictures::UidFor("Worker"));
  while (!job.IsDone()) std::this_thread::yield();
  EXPECT_FLOAT_EQ(job.Progress(), 1.0f);
  // TakeResult is called only after IsDone has returned true. The store is not handed to the job;
  // it is touched here, on the calling thread.
  const ImportResult result = StoreBakedPicture(*store, "Worker", job.TakeResult());
  ASSERT_TRUE(result.Ok()) << result.detail;
  EXPECT_NE(store->Find("mine:Worker"), nullptr);
}

}  // namespace
}  // namespace pigmenta
