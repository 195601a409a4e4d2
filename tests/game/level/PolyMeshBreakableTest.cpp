// The picture: counting breaks, progress reports, restart, the hint's start, the bounds
// and the grid of paths for the rockets shell.

#include <gtest/gtest.h>

#include <numeric>

#include "PictureTestWorld.h"
#include "engine/core/Log.h"

namespace pigmenta::test {
namespace {

// Drives a hand-made picture by breaking its pieces and checks what it counts and tells its
// listeners. A break lowers PiecesLeft, and once enough progress has gathered the picture sends an
// event with the total progress and the number of pieces broken since the last one. Listen stores
// those events as reports, so a test must call it before the first break it wants recorded. Later
// tests cover the picture without breaks: its bounds, its array and the paths drawn through it.
struct Report {
  float progress;
  int32_t count;
};

class PolyMeshBreakableTest : public PictureTestWorld {
 protected:
  std::vector<Report> reports;
  Connection listener;

  void Listen(PolyMeshBreakable* picture) {
    listener = picture->OnLevelProgressEvent.Connect([this](float p, int32_t n) { reports.push_back({p, n}); });
  }
};

TEST_F(PolyMeshBreakableTest, HundredPiecesGiveTwentyReportsEndingAtOne) {
  PolyMeshBreakable* picture = MakePicture(100);
  Listen(picture);
  for (const Ref<PolyPiece>& piece : picture->Pieces) piece->DestroyPolygon();
  ASSERT_EQ(reports.size(), 20u);
  int32_t sum = 0;
  // A piece is worth 1 % and a report is due about every 5 %, hence 20 reports. The size of one
  // may differ from 5 by a piece because of float rounding, but the sum may not drift.
  for (const Report& r : reports) {
    EXPECT_GE(r.count, 4);
    EXPECT_LE(r.count, 6);
    sum += r.count;
  }
  EXPECT_EQ(sum, 100);
  EXPECT_EQ(reports.back().progress, 1.0f);
  EXPECT_TRUE(picture->IsComplete());
}

TEST_F(PolyMeshBreakableTest, TheLastPieceAlwaysReportsOne) {
  // 30 pieces: the last break adds 1/30 < 5 %, yet reports.
  PolyMeshBreakable* picture = MakePicture(30);
  Listen(picture);
  for (const Ref<PolyPiece>& piece : picture->Pieces) piece->DestroyPolygon();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().progress, 1.0f);
  // The counts must add up to all 30 pieces, so no break may be dropped between two reports or
  // sent twice.
  EXPECT_EQ(std::accumulate(reports.begin(), reports.end(), 0, [](int a, const Report& r) { return a + r.count; }), 30);
}

TEST_F(PolyMeshBreakableTest, APieceHitTwiceCountsOnce) {
  PolyMeshBreakable* picture = MakePicture(10);
  Listen(picture);
  picture->Pieces[3]->DestroyPolygon();
  // The second hit finds the piece already broken: it must neither lower the count again nor send
  // another report. One piece of ten is 10 %, enough for the single report expected.
  picture->Pieces[3]->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, 9);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].progress, 0.1f);
}

TEST_F(PolyMeshBreakableTest, BreaksOfUnknownPiecesAreIgnored) {
  PolyMeshBreakable* picture = MakePicture(5);
  Listen(picture);
  // With five pieces the valid indices are 0 to 4, so 5 is the first one past the end. The extreme
  // values would expose a range check that overflows or converts the sign badly.
  for (const int32_t index : {-1, 5, 7, INT32_MAX, INT32_MIN}) picture->OnPieceDestroy(index);
  EXPECT_EQ(picture->PiecesLeft, 5);
  EXPECT_TRUE(reports.empty());
  // A piece that is no entry of the array tells nothing.
  PolyPiece* stranger = MakePiece(nullptr, 2, Vec3(0), UnitTriangle(), ThreeColors());
  stranger->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, 5);
}

TEST_F(PolyMeshBreakableTest, WithoutListenersNothingChanges) {
  PolyMeshBreakable* picture = MakePicture(10);
  picture->Pieces[0]->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, 9);
  // The count goes down without a listener, but the values that track what was sent stay at zero,
  // since nothing was sent.
  EXPECT_EQ(picture->PrevProgress, 0.0f);
  EXPECT_EQ(picture->ProgressSend, 0.0f);
  EXPECT_EQ(picture->NumPolygonsDestroyedSend, 0);
}

TEST_F(PolyMeshBreakableTest, RestartBringsEveryPieceBackWithFreshCounts) {
  PolyMeshBreakable* picture = MakePicture(20);
  Listen(picture);
  // 19 of 20 is 95 %, past the hint's threshold, so Restart has a running hint to stop as well as
  // counts to reset.
  for (int i = 0; i < 19; ++i) picture->Pieces[i]->DestroyPolygon();
  ASSERT_TRUE(picture->bHintRunning);
  picture->Restart();
  EXPECT_EQ(picture->PiecesLeft, 20);
  EXPECT_EQ(picture->TotalPieces, 20);
  EXPECT_EQ(picture->PrevProgress, 0.0f);
  EXPECT_EQ(picture->ProgressSend, 0.0f);
  EXPECT_EQ(picture->NumPolygonsDestroyedSend, 0);
  EXPECT_FALSE(picture->bHintRunning);
  for (const Ref<PolyPiece>& piece : picture->Pieces) {
    EXPECT_TRUE(ColliderOn(piece));
    EXPECT_FALSE(RendererOn(piece));
  }
  // Each piece counts again, once.
  reports.clear();
  for (const Ref<PolyPiece>& piece : picture->Pieces) {
    piece->DestroyPolygon();
    // The second call must do nothing, so PiecesLeft ends at exactly 0 rather than below it.
    piece->DestroyPolygon();
  }
  EXPECT_TRUE(picture->IsComplete());
  EXPECT_EQ(picture->PiecesLeft, 0);
  EXPECT_EQ(reports.back().progress, 1.0f);
}

TEST_F(PolyMeshBreakableTest, ARestartFromTheSolveListenerIsNotUndone) {
  PolyMeshBreakable* picture = MakePicture(4);
  // Restart runs inside the event, while the last break is still being handled. Whatever the
  // picture does after the event returns must not write the old progress back over the fresh state
  // or start the hint.
  auto restartOnSolve = picture->OnLevelProgressEvent.Connect([picture](float p, int32_t) {
    if (p >= 1.0f) picture->Restart();
  });
  for (int i = 0; i < 4; ++i) picture->Pieces[i]->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, 4);
  EXPECT_EQ(picture->PrevProgress, 0.0f);
  EXPECT_EQ(picture->NumPolygonsDestroyedSend, 0);
  EXPECT_FALSE(picture->bHintRunning);
}

TEST_F(PolyMeshBreakableTest, TheHintStartsOnlyAboveNinetyPercent) {
  PolyMeshBreakable* picture = MakePicture(20);
  Listen(picture);
  // 18 of 20 is 0.9, and the threshold itself does not count; the next break makes 0.95 and starts
  // the hint.
  for (int i = 0; i < 18; ++i) picture->Pieces[i]->DestroyPolygon();  // exactly 90 %
  EXPECT_FALSE(picture->bHintRunning);
  picture->Pieces[18]->DestroyPolygon();
  EXPECT_TRUE(picture->bHintRunning);
  LogCapture capture;
  picture->OnOffHintCoroutine(true);
  EXPECT_TRUE(capture.Contains("Already running!"));
  // The last piece ends the hint once its wait is over.
  picture->Pieces[19]->DestroyPolygon();
  // Completing the picture does not stop the hint at once, so time must pass beyond HintTimeout;
  // the extra half second is margin.
  Advance(picture->HintTimeout + 0.5);
  EXPECT_FALSE(picture->bHintRunning);
}

TEST_F(PolyMeshBreakableTest, AnEmptyArrayAtStartIsLogged) {
  GameObject* root = world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  // The counts are set by hand with no pieces behind them, to show that Start logs the empty array
  // but leaves the total alone.
  picture->TotalPieces = picture->PiecesLeft = 3;
  LogCapture capture;
  world.Frame(0.02);
  EXPECT_TRUE(capture.Contains("[ERROR] Pieces Pieces Array is empty!!!"));
  EXPECT_EQ(picture->TotalPieces, 3);
}

TEST_F(PolyMeshBreakableTest, BoundsAlwaysContainTheOrigin) {
  const std::vector<std::vector<Vec3>> cases = {
      {{3, 4, 9}},
      {{-3, -4, -9}},
      {{2, -1, 0}, {5, 7, 1}},
      {{-2, -3, 0}, {-1, -1, 0}},
  };
  for (const auto& points : cases) {
    GameObject* root = world.CreateObject("Pieces");
    auto* picture = root->AddComponent<PolyMeshBreakable>();
    // The box starts at the origin and only grows. The points (2, -1) and (5, 7) give x from 0 to
    // 5 and y from -1 to 7, and z is flattened to 0 whatever the point holds.
    for (const Vec3& p : points) picture->UpdateBounds(p);
    const AxisBox& box = picture->PolyBounds;
    EXPECT_LE(box.Min.x, 0.0f);
    EXPECT_LE(box.Min.y, 0.0f);
    EXPECT_GE(box.Max.x, 0.0f);
    EXPECT_GE(box.Max.y, 0.0f);
    EXPECT_EQ(box.Min.z, 0.0f);
    EXPECT_EQ(box.Max.z, 0.0f);
    for (const Vec3& p : points) {
      EXPECT_LE(box.Min.x, p.x);
      EXPECT_GE(box.Max.y, p.y);
    }
  }
}

TEST_F(PolyMeshBreakableTest, BuildTimeArrayAndPieces) {
  GameObject* root = world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  picture->InitPiecesArray(3);
  EXPECT_EQ(picture->TotalPieces, 3);
  EXPECT_EQ(picture->Pieces.size(), 3u);
  PolyPiece* piece = MakePiece(&root->GetTransform(), 2, Vec3(-4, 6, 0), UnitTriangle(), ThreeColors());
  // The piece goes into the slot its PieceIndex names, not to the end of the array, and its
  // position widens the bounds. From (-4, 6) and the origin the box becomes (-4, 0) to (0, 6). A
  // null piece is ignored.
  picture->AddPiece(piece);
  picture->AddPiece(nullptr);
  EXPECT_EQ(picture->Pieces[2], piece);
  EXPECT_EQ(picture->PolyBounds.Min, Vec3(-4, 0, 0));
  EXPECT_EQ(picture->PolyBounds.Max, Vec3(0, 6, 0));
}

TEST_F(PolyMeshBreakableTest, BadBoundsGiveOnePathAtTheOrigin) {
  GameObject* root = world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  LogCapture capture;
  // No piece has widened the bounds, so there is no area to lay a grid over. The caller still gets
  // one path with one point, not an empty list.
  const auto paths = picture->GetUnbrokenPieceRange(Vec2(1, 1));
  EXPECT_TRUE(capture.Contains("[ERROR] Pieces Bad PolyBounds data! Please regenerate level prefab!"));
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].size(), 1u);
  EXPECT_EQ(paths[0][0], Vec3(0));
}

TEST_F(PolyMeshBreakableTest, GridPathsClimbOneRowAtATime) {
  // 12 x 12 pieces one unit apart around the picture's centre.
  GameObject* root = world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Coordinates run from -5.5 to 5.5, so the bounds span 11 units in each direction although
      // there are 12 pieces in a row.
      const Vec3 p(x - 5.5f, y - 5.5f, 0);
      picture->Pieces.push_back(MakePiece(&root->GetTransform(), y * 12 + x, p, UnitTriangle(), ThreeColors()));
      picture->UpdateBounds(p);
    }
  }
  world.Frame(0.02);
  picture->Pieces[5]->DestroyPolygon();  // broken pieces count as well
  for (const Vec2 cell : {Vec2(1, 1), Vec2(2, 3), Vec2(0.5f, 4)}) {
    const auto paths = picture->GetUnbrokenPieceRange(cell);
    ASSERT_FALSE(paths.empty());
    EXPECT_LE(paths.size(), 10u);
    for (const auto& path : paths) {
      // Strictly greater: two points of one path may not share a row.
      for (size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].y, path[i - 1].y) << "cell " << cell.x;
    }
  }
  // 1 x 1 cells over 11 units: 11 rows of 11 columns, every cell covered, ten full paths.
  const auto paths = picture->GetUnbrokenPieceRange(Vec2(1, 1));
  // Eleven columns could feed eleven paths, but the number of paths is capped at ten.
  ASSERT_EQ(paths.size(), 10u);
  for (const auto& path : paths) EXPECT_EQ(path.size(), 11u);
}

TEST_F(PolyMeshBreakableTest, GetPathTakesOnePointPerRowAndUsesThemUp) {
  GameObject* root = world.CreateObject("Pieces");
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  // The rows hold 2, 1 and 3 points, and each call removes one from every row that still has any.
  // That leaves 1, 0 and 2, then 0, 0 and 1, then nothing, so the paths have 3, 2, 1 and 0 points.
  std::vector<std::vector<Vec3>> rows = {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}}, {{0, 2, 0}, {1, 2, 0}, {2, 2, 0}}};
  EXPECT_EQ(picture->GetPath(rows).size(), 3u);
  EXPECT_EQ(picture->GetPath(rows).size(), 2u);
  EXPECT_EQ(picture->GetPath(rows).size(), 1u);
  EXPECT_TRUE(picture->GetPath(rows).empty());
  std::vector<std::vector<Vec3>> none;
  EXPECT_TRUE(picture->GetPath(none).empty());
}

}  // namespace
}  // namespace pigmenta::test
