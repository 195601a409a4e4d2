// The level controller: building a level around a picture, the way to the menu, the state
// table of play, exclamations, the shells a level starts with and the level after a solve.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../fx/FxTestWorld.h"
#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "game/services/VideoWorld.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "state/ResourcesManager.h"

namespace pigmenta::testing {
namespace {

// A one-piece picture whose definition leaves the scale at 0, and one without pieces.
constexpr const char* kTinyPicture = R"({"format": "pigmenta-template", "version": 1, "root": {
  "name": "Tiny_level", "components": [
    {"type": "PolyArtLevel", "fields": {"TesselonsParent": {"ref": 2}, "Level": {"ref": 3}}},
    {"type": "FLevelInfo", "fields": {"UID": "Tiny", "PolygonMeshScale": 0,
                                      "Shells": [{"ShellType": "Bomb", "ShellsCount": 3}]}}],
  "children": [{"name": "Pieces", "id": 2, "components": [
    {"type": "PolyMeshBreakable", "id": 3, "fields": {"Pieces": [{"ref": 5}], "TotalPieces": 1, "PiecesLeft": 1}}],
    "children": [{"name": "Piece_0", "components": [
      {"type": "PolygonCollider2D", "id": 4, "fields": {"IsTrigger": true, "Points": [[0, 0], [1, 0], [0, 1]]}},
      {"type": "PolyPiece", "id": 5, "fields": {"PieceIndex": 0, "PCollider": {"ref": 4},
        "PolygonVertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "PolygonColor": ["#FF0000", "#FF0000", "#FF0000"]}}]}]}]}})";
constexpr const char* kEmptyPicture = R"({"format": "pigmenta-template", "version": 1, "root": {
  "name": "Empty_level", "components": [
    {"type": "PolyArtLevel", "fields": {"Level": {"ref": 3}}}, {"type": "FLevelInfo", "fields": {"UID": "Empty"}}],
  "children": [{"name": "Pieces", "components": [{"type": "PolyMeshBreakable", "id": 3, "fields": {}}]}]}})";

// Drives a real LevelCTR in a world with physics, bundles and a template library but no
// PigmentaGame. Tests that need a profile, configured levels or lives call GameRoot first; the
// others see how the controller behaves without one.
class LevelCTRTest : public FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    world->AddSystem(std::make_unique<PhysicsSystem>());
    const std::filesystem::path data = std::filesystem::path(PIGMENTA_BINARY_DIR) / "data";
    auto& bundles = world->Services().Add(std::make_unique<ContentBundles>(ContentBundlesOptions{data, {}}));
    library = &world->Services().Add(std::make_unique<TemplateLibrary>());
    // Names that were not added as text are looked up in the "poly" bundle, and a name it lacks
    // gives a null template instead of an error here. The lambda keeps a reference to the bundles
    // service, so that service has to live as long as the library may load.
    library->SetLoader([&bundles](std::string_view name) -> std::shared_ptr<const Template> {
      auto document = bundles.ReadTemplate("poly", name);
      return document ? Template::FromJson(std::string(name), *document) : nullptr;
    });
    // The template names end in "_level" while the tests pass only "Tiny" or "Empty": the
    // controller adds the ending itself. A new inline picture needs the ending in its library
    // name.
    ASSERT_TRUE(library->AddJsonText("Tiny_level", kTinyPicture));
    ASSERT_TRUE(library->AddJsonText("Empty_level", kEmptyPicture));
    GameObject* cameraObject = world->CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -10.0f));
    place = world->CreateObject("LevelPosition");
    // A parent scale other than 1 keeps local and world scale apart: a picture at local scale 1.2
    // under this place is 0.6 in the world, so the scale checks below have to read LocalScale.
    place->GetTransform().SetLocalScale(Vec3(0.5f));
    LogCapture quiet;  // without a game root the first level has no name
    controller = world->CreateObject("LevelController")->AddComponent<LevelCTR>();
    // Set between adding the component and the first frame, so that whatever the controller does
    // in that frame already finds the parent for its levels.
    controller->LevelPosition = place;  // as the game scene wires it
    world->Frame(kDt);
  }
  void TearDown() override {
    // The game root goes before the base class tears down the world it lives in. The check is
    // needed because several tests never make a root and others have already destroyed theirs.
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
    FxTest::TearDown();
  }

  /// A game root with a profile on `currentLevel`/`totalLevel` and `levels` configured
  /// levels; its start-up sequence would begin with the next frame.
  PigmentaGame* GameRoot(int32_t currentLevel, int32_t totalLevel, int levels) {
    GameObject* root = world->CreateObject("PigmentaGame");
    auto* config = root->AddComponent<ConfigManager>();
    auto* game = root->AddComponent<PigmentaGame>();
    auto* wallet = root->AddComponent<ResourcesManager>();
    // Level numbers start at 1 and this list at 0, so level 4 reads AllLevels[3]. Every slot has
    // the same picture; a test that must recognise one level overwrites its slot.
    config->AllLevels.assign(static_cast<size_t>(levels), "Balloon");
    game->ConfigManager = config;
    game->Resources = wallet;
    game->User = std::make_unique<UserProfile>();
    game->User->CurrentLevel = currentLevel;
    game->User->TotalLevel = totalLevel;
    // Five lives leave room to see a single loss (4) and its return (5).
    game->User->AddRes(ResType::HEALTH, 5);
    // Taken last, once the configuration and the profile are both attached to the game.
    game->MaxLevel = game->GetMaxLevel();
    return game;
  }

  TemplateLibrary* library = nullptr;
  GameObject* place = nullptr;
  LevelCTR* controller = nullptr;
};

TEST_F(LevelCTRTest, ABakedLevelBuildsUpAndReachesTheMenuWithEveryPieceWholeAndActive) {
  // The level object and its picture exist as soon as LoadLevel returns, without a frame. The
  // START state and the visible pieces come only after the artwork's appearance has played out,
  // which the 3.5 s below cover.
  controller->LoadLevel(3, "Balloon");
  Level* level = controller->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetTransform().Parent(), &place->GetTransform());
  EXPECT_FLOAT_EQ(level->GetTransform().LocalScale().x, controller->CurrentLevelInfo()->PolygonMeshScale);
  EXPECT_EQ(controller->CurrentLevelInfo()->Num, 3);
  PolyMeshBreakable* mesh = level->GetMeshLevel();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->GetGameObject().ActiveInHierarchy());  // hidden while the artwork flies in

  Run(3.5);
  EXPECT_EQ(controller->CurrentState(), LevelState::START);
  EXPECT_TRUE(mesh->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(mesh->PiecesLeft, mesh->TotalPieces);
  // The two counters being equal does not show that the pieces can be seen, so each reference is
  // also resolved and checked for being active in the hierarchy.
  for (const Ref<PolyPiece>& piece : mesh->Pieces) {
    const PolyPiece* live = piece.Get();
    ASSERT_TRUE(live && live->GetGameObject().ActiveInHierarchy());
  }
}

TEST_F(LevelCTRTest, PicturesThatCannotBePlayedAreRefusedWithTheirLines) {
  struct Case {
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {"", "GeneratePolyLevel"},
      {"NoSuchPicture", "GeneratePolyLevel"},
      {"Empty", "Failed to create Level Empty"},  // no pieces: it could never be solved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is made anew for each case, so a line logged for one name cannot satisfy the
    // check for the next; the first two cases expect the same text.
    LogCapture capture;
    EXPECT_EQ(controller->CreateLevel(c.name, 1), nullptr);
    EXPECT_TRUE(capture.Contains(c.line));
  }
  LogCapture capture;
  // LoadLevel meets the same refusal one step higher: it logs its own line and leaves no current
  // level behind, rather than a level without a picture.
  controller->LoadLevel(1, "Empty");
  EXPECT_TRUE(capture.Contains("Activate Level FAILED!"));
  EXPECT_EQ(controller->CurrentLevel(), nullptr);
}

TEST_F(LevelCTRTest, AScaleLeftAtZeroBecomesTheDefault) {
  // kTinyPicture authors PolygonMeshScale as 0, which would shrink the picture to nothing if it
  // were applied as it stands.
  GameObject* levelObject = controller->CreateLevel("Tiny", 2);
  ASSERT_NE(levelObject, nullptr);
  EXPECT_FLOAT_EQ(levelObject->GetTransform().LocalScale().x, 1.2f);
}

TEST_F(LevelCTRTest, PlayStateTable) {
  PigmentaGame* game = GameRoot(2, 2, 10);
  controller->LoadLevel(2, "Tiny");
  // No frame has run since LoadLevel, so StartLevel goes to GAME from a level whose artwork is
  // still appearing; it does not wait for START.
  controller->StartLevel(true);
  EXPECT_EQ(controller->CurrentState(), LevelState::GAME);
  EXPECT_FLOAT_EQ(controller->CurrentAttemptCoef, 1.0f);

  controller->LeaveLevel();  // the back button: one life
  EXPECT_EQ(controller->CurrentState(), LevelState::RETRY);
  EXPECT_EQ(game->User->Find(ResType::HEALTH)->Value(), 4);
  controller->OnLevelFail();  // already failed: nothing more is taken
  EXPECT_EQ(game->User->Find(ResType::HEALTH)->Value(), 4);

  // A continue leads from RETRY back to GAME and raises the price factor by a fifth, from 1.0 to
  // 1.2. Lives so far: 5, then 4 on leaving, still 4 after the second failure, now 5 again.
  controller->OnContinueWithExtraShells({"Shell_Bomb", "Shell_Bomb", "Shell_SteelBall"});
  EXPECT_EQ(controller->CurrentState(), LevelState::GAME);
  EXPECT_EQ(game->User->Find(ResType::HEALTH)->Value(), 5);  // the continue gives the life back
  EXPECT_FLOAT_EQ(controller->CurrentAttemptCoef, 1.2f);
  // The state is already GAME this time, yet the factor still grows: it is multiplied, not added
  // to, so two continues give 1.44 and not 1.4.
  controller->OnContinueWithExtraShells({"Shell_Bomb"});
  EXPECT_FLOAT_EQ(controller->CurrentAttemptCoef, 1.2f * 1.2f);

  controller->RetryLevel();  // no video front: play restarts at once, the price factor too
  EXPECT_EQ(controller->CurrentState(), LevelState::GAME);
  EXPECT_FLOAT_EQ(controller->CurrentAttemptCoef, 1.0f);
  controller->SetNextLevel();
  EXPECT_EQ(controller->CurrentState(), LevelState::NEXT);
}

TEST_F(LevelCTRTest, AnEmptyCatapultFailsTheLevelHalfASecondAfterTheLastChange) {
  PigmentaGame* game = GameRoot(2, 2, 10);
  controller->LoadLevel(2, "Tiny");
  Run(3.5);
  controller->StartLevel(true);
  const std::vector<StrInt> none;
  const std::vector<Ref<Shell>> flying;
  // No shells left in the list, none in flight and none loaded: this report starts the half-second
  // check. It sets the empty flag at once but leaves the state alone until the check has run out.
  controller->OnCatapultUpdateE(false, false, none, flying, nullptr);  // the last shell ended
  EXPECT_TRUE(controller->bCatapultIsEmpty);
  // 0.35 s is inside the wait and 0.35 + 0.5 = 0.85 s is past it, so the two checks enclose the
  // moment of failure without depending on the exact frame.
  Run(0.35);
  EXPECT_EQ(controller->CurrentState(), LevelState::GAME);
  Run(0.5);
  EXPECT_EQ(controller->CurrentState(), LevelState::RETRY);
  EXPECT_EQ(game->User->Find(ResType::HEALTH)->Value(), 4);

  // A shell that arrives during the check (a bonus, a gift) saves the level.
  controller->OnContinueWithExtraShells({"Shell_Bomb"});
  controller->OnCatapultUpdateE(false, false, none, flying, nullptr);
  // The new shell comes 0.1 s into the wait. The 1.0 s that follows is twice the wait, so a check
  // that was still pending would have failed the level by then.
  Run(0.1);
  controller->OnCatapultUpdateE(false, false, {{"Shell_Bomb", 1}}, flying, nullptr);
  Run(1.0);
  EXPECT_EQ(controller->CurrentState(), LevelState::GAME);
}

TEST_F(LevelCTRTest, ExclamationsNeedThirtyPercentWithinFiveSecondsOfGaps) {
  struct Report {
    float progress;
    float gap;  // seconds since the previous report
  };
  struct Case {
    const char* name;
    std::vector<Report> reports;
    int exclamations;
  };
  // Reports carry total progress in eighths, which floats hold exactly, so the differences add up
  // without rounding. Three steps of 0.125 make 0.375 and pass 0.3. In the third case 1 + 3.5 =
  // 4.5 s have gone before the last report, whose own 40 s are not held against it. In "too slow"
  // 1 + 4.5 = 5.5 s have already gone, so the earlier 0.25 is lost and the last 0.125 is not
  // enough.
  const std::vector<Case> cases = {
      {"one big hit", {{0.375f, 1.0f}}, 1},
      {"three quick hits", {{0.125f, 1.0f}, {0.25f, 2.0f}, {0.375f, 2.0f}}, 1},
      {"the last gap does not count", {{0.125f, 1.0f}, {0.25f, 3.5f}, {0.375f, 40.0f}}, 1},
      {"too slow", {{0.125f, 1.0f}, {0.25f, 4.5f}, {0.375f, 0.1f}}, 0},
      {"twice", {{0.375f, 0.5f}, {0.75f, 0.5f}}, 2},
      {"no progress", {{0.0f, 0.1f}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The controller is shared by the cases and keeps both sums between calls, so progress or time
    // left over from one case would leak into the next.
    controller->ExclamationCurrentPDelta = controller->ExclamationCurrentTDelta = 0.0f;
    int raised = 0;
    Connection counting = controller->OnExclamationEvent.Connect([&raised] { ++raised; });
    float previous = 0.0f;
    for (const Report& report : c.reports) {
      // The controller is given the gain since the last report, not the total. For totals 0.125,
      // 0.25, 0.375 it receives 0.125 three times.
      controller->UpdateExclamationValues(report.progress - previous, report.gap);
      previous = report.progress;
    }
    EXPECT_EQ(raised, c.exclamations);
  }
}

TEST_F(LevelCTRTest, RandomLevelsAlternateOneShellMoreAndOneLess) {
  struct Case {
    const char* name;
    int32_t totalLevel;  // the level to load once the 3 configured levels are done
    std::vector<StrInt> shells;
    int32_t lvl;
    std::vector<StrInt> expected;
  };
  // Only three levels are configured, so 6 and 7 lie past the play order and are adjusted: on 6
  // one bomb becomes two, on 7 three become two. A count of one is not lowered to zero, which
  // would leave the catapult without that shell. The last case loads level 1, which is configured,
  // so its three bombs stay although the player's total is 7.
  const std::vector<Case> cases = {
      {"even: one more", 6, {{"Shell_Bomb", 1}}, 6, {{"Shell_Bomb", 2}}},
      {"odd: one less", 7, {{"Shell_Bomb", 3}}, 7, {{"Shell_Bomb", 2}}},
      {"odd and a single shell: kept", 7, {{"Shell_Bomb", 1}}, 7, {{"Shell_Bomb", 1}}},
      {"odd: an entry of one goes", 7, {{"Shell_Fan", 1}}, 7, {{"Shell_Fan", 1}}},
      {"a replayed level: as authored", 7, {{"Shell_Bomb", 3}}, 1, {{"Shell_Bomb", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRoot(3, c.totalLevel, 3);
    std::vector<StrInt> shells = c.shells;
    controller->ModifyShells(shells, c.lvl);
    // The sizes have to agree before the loop indexes both lists. A failure here leaves the test
    // before the Destroy call below, and TearDown then removes the root.
    ASSERT_EQ(shells.size(), c.expected.size());
    for (size_t i = 0; i < shells.size(); ++i) {
      EXPECT_EQ(shells[i].S, c.expected[i].S);
      EXPECT_EQ(shells[i].I, c.expected[i].I);
    }
    // The next case makes its own root with another total, so the current one has to be gone
    // first.
    PigmentaGame::Destroy(true);
  }
  std::vector<StrInt> none;
  LogCapture capture;
  // An empty list is replaced rather than left empty: the level gets one entry of 100 bombs and a
  // line in the log. The last root was destroyed above, so this path also works without a game.
  controller->ModifyShells(none, 1);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].S, "Shell_Bomb");
  EXPECT_EQ(none[0].I, 100);
  EXPECT_TRUE(capture.Contains("Bad shells params for level!"));
}

TEST_F(LevelCTRTest, TheLevelAfterASolve) {
  struct Case {
    const char* name;
    int32_t currentLevel, totalLevel, solved, next;
  };
  // Apart from the first row the answer is the solved number plus one: 3 gives 4, a gallery
  // level's 0 gives 1, 41 gives 42 although only 40 levels are configured. When the solved number
  // equals the profile's current level, that same number is the next one, so adding one there
  // would skip a level.
  const Case cases[] = {
      {"the player's level", 5, 5, 5, 5},           // the profile has already moved on to 5
      {"an earlier level", 10, 10, 3, 4},
      {"a gallery level on level 1", 1, 1, 0, 1},
      {"a gallery level later", 7, 7, 0, 1},
      {"past the last configured level", 40, 42, 41, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRoot(c.currentLevel, c.totalLevel, 40);
    // A static call that is given only the solved number; the player's current level is read from
    // the game root, which therefore has to exist.
    EXPECT_EQ(LevelCTR::LevelAfterSolved(c.solved), c.next);
    PigmentaGame::Destroy(true);
  }
}

// While a solved picture pulses, the next one is parsed ahead and the next level takes it. Past
// the play order the next level is drawn at random when it loads, so nothing is parsed ahead.
TEST_F(LevelCTRTest, TheNextPictureIsParsedWhileTheSolvedOnePulses) {
  PigmentaGame* game = GameRoot(10, 10, 10);
  // Slot 3 is level 4, the one that follows a solved level 3. A name unlike its neighbours shows
  // that the right slot was parsed ahead.
  game->GetGameObject().GetComponent<ConfigManager>()->AllLevels[3] = "Cactus";
  auto* assets = game->GetGameObject().AddComponent<AssetsManager>();
  game->AssetsManager = assets;
  controller->PreloadNextPicture(3);
  const StreamingAssetsHandler* handler = assets->StreamingAssetsHandler.Get();
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->IsPreloading("Cactus_level"));
  LogCapture quiet;  // there is no catapult to fill
  // An empty name makes the controller take the picture from the configured order, here "Cactus"
  // for level 4. Loading uses up the preloaded picture, so it no longer counts as preloading
  // afterwards.
  controller->LoadLevel(4, "");
  EXPECT_FALSE(handler->IsPreloading("Cactus_level"));
  const FLevelInfo* info = controller->CurrentLevelInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->UID, "Cactus");

  // The level goes before the root it was loaded under. The second root has 40 configured levels,
  // and 42, the level after 41, lies beyond them.
  controller->DestroyCurrentLevel();
  PigmentaGame::Destroy(true);
  game = GameRoot(40, 42, 40);
  assets = game->GetGameObject().AddComponent<AssetsManager>();
  game->AssetsManager = assets;
  ASSERT_EQ(LevelCTR::LevelAfterSolved(41), 42);
  controller->PreloadNextPicture(41);
  handler = assets->StreamingAssetsHandler.Get();
  // With nothing to preload the handler may not have been created at all, so a null one passes
  // too. All 40 slots hold "Balloon", which makes it the only configured picture that could have
  // been parsed by mistake.
  EXPECT_TRUE(!handler || !handler->IsPreloading("Balloon_level"));
}

// Every start of play is reported with the level's number (0 for a gallery picture); only the
// level the player is on reports its completion.
TEST_F(LevelCTRTest, StartsAndCompletionsReachBothAnalyticsServices) {
  VideoWorld videos(*world);
  PigmentaGame* game = GameRoot(7, 7, 10);
  // Attached before the first level is loaded, so that no start can go unrecorded.
  game->AnalyticsManager = videos.analytics;
  LogCapture quiet;  // there is no catapult to fill
  controller->LoadLevel(0, "Tiny");  // a gallery picture
  controller->SetStartEvent();
  game->OnLevelComplete(0);  // no completion, no progress
  controller->DestroyCurrentLevel();
  controller->LoadLevel(7, "Tiny");
  controller->SetStartEvent();
  game->OnLevelComplete(7);
  // Two starts and two OnLevelComplete calls give three events: the call with 0 adds nothing.
  EXPECT_EQ(videos.metrics->Names(), (std::vector<std::string>{"level_start", "level_start", "level_complete"}));
  EXPECT_EQ(videos.metrics->sent[0].params, (AnalyticsParams{{"level", int64_t{0}}}));
  EXPECT_EQ(videos.metrics->sent[2].params, (AnalyticsParams{{"level", int64_t{7}}}));
  EXPECT_EQ(videos.attribution->Names(), (std::vector<std::string>{"Progress", "Progress", "LStart"}));
  // The attribution service gets the level as text, while the metrics service gets a 64-bit
  // integer. The parameters are compared together with their types, so changing either one breaks
  // these checks.
  EXPECT_EQ(videos.attribution->sent[1].params, (AnalyticsParams{{"Level", std::string("7")}}));
  // One step, from 7 to 8, for the two completion calls: the gallery picture did not move the
  // profile.
  EXPECT_EQ(game->User->CurrentLevel, 8);
}

}  // namespace
}  // namespace pigmenta::testing
