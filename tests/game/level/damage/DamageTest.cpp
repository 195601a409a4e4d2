// Damage areas in a real physics world over real pieces: what a hit records, the debris
// and sound it chooses, one-time against continuous areas, and a piece two areas share.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "common/Constants.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/template/TemplateLibrary.h"
#include "fx/VFXDebris.h"
#include "fx/VibroController.h"
#include "game/PigmentaGame.h"
#include "game/services/SoundTestBed.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "level/damage/Damage.h"
#include "level/damage/GamePhysicsLayers.h"
#include "platform/desktop/DesktopServices.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

// Reads a template from the source tree, so the tests run with the values of the game's own
// content. A file that cannot be opened gives an empty string and no error, which is why the
// caller checks the result of adding it.
std::string Shipped(const char* name) {
  std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/templates/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DamageTest : public ::testing::Test {
 protected:
  // Services, templates and sound are set up before the pool object is finished, because the pools
  // build their objects from those templates.
  DamageTest() {
    World& world = *bed.world;
    ApplyGamePhysicsLayers(world.AddSystem(std::make_unique<PhysicsSystem>()));
    haptics = &world.Services().Add<Haptics>(std::make_unique<DesktopHaptics>());
    auto& library = world.Services().Add(std::make_unique<TemplateLibrary>());
    for (const char* name : {"GO_Damage", "VFXDebrisExplosion", "VFXDebrisCannon"}) {
      EXPECT_TRUE(library.AddJsonText(name, Shipped(name)));
    }
    bed.sound->GetGameObject().AddComponent<PigmentaGame>()->SoundManager = bed.sound;
    bed.sound->Init();
    // Left under construction until Pools is filled, so that the component starts with its list in
    // place.
    GameObject* pool = world.CreateUnderConstruction("TheObjectPool");
    auto* manager = pool->AddComponent<TheObjectPool>();
    manager->Pools = {{"GO_Damage", "GO_Damage", 4, Pool::ResizePolicy::GROW},
                      {"VFXDebrisExplosion", "VFXDebrisExplosion", 2, Pool::ResizePolicy::REUSE},
                      {"VFXDebrisCannon", "VFXDebrisCannon", 2, Pool::ResizePolicy::REUSE}};
    world.FinishConstruction(*pool);
    // This value is static and outlives a test; a time left by an earlier one would be compared
    // with the clock of a new world.
    VibroController::LastVibroTime = 0.0f;
    bed.Advance(0.5);  // past the haptic cooldown of the start
  }

  /// A right triangle of `area` square units with its corner at `at`, on the pieces' layer.
  PolyPiece* AddPiece(Vec2 at, float area, Color32 color = {200, 40, 40, 255}) {
    // Legs 1 and 2 x area: the area is exact for the areas the tests use.
    const float side = 1.0f;
    // With one leg fixed at 1, half the other leg is the area: 0.25 gives a height of 0.5, and 1 x
    // 0.5 / 2 = 0.25.
    const float height = 2.0f * area;
    GameObject* object = bed.world->CreateUnderConstruction("Piece");
    object->SetLayer(Constants::Layers::PolyPiece);
    object->GetTransform().SetPosition(Vec3(at, 0.0f));
    auto* collider = object->AddComponent<PolygonCollider2D>();
    collider->IsTrigger = true;
    collider->Points = {{0, 0}, {side, 0}, {0, height}};
    auto* piece = object->AddComponent<PolyPiece>();
    // Repeats the triangle of the collider, so the shape that is weighed and the shape that is hit
    // agree.
    piece->PolygonVertices = {{0, 0, 0}, {side, 0, 0}, {0, height, 0}};
    piece->PolygonColor = {color, color, color};
    bed.world->FinishConstruction(*object);
    return piece;
  }

  // Only places the area: pieces are found when the physics next steps, so a test must advance the
  // world before it reads the result. Returns null when the pool gives no object.
  Damage* Hit(Vec2 at, float radius) {
    GameObject* area = TheObjectPool::Get("GO_Damage", Vec3(at, 0.0f), Quat(1, 0, 0, 0));
    if (!area) return nullptr;
    if (auto* circle = area->GetComponent<CircleCollider2D>()) circle->SetRadius(radius);
    return area->GetComponent<Damage>();
  }

  // Returns the particle count of the first effect in use under `tag`. Zero stands for no effect
  // showing as well as for no such pool, and with several in use only the first is seen, so cases
  // must let old effects go back.
  int BurstOf(const char* tag) {
    GOPool* pool = TheObjectPool::I()->FindPool(tag);
    for (int32_t slot = 0; pool && slot < pool->InUseLength(); ++slot) {
      PoolObject* used = pool->InUse(slot);
      const ParticleSystem* ps = used ? used->GetComponent<ParticleSystem>() : nullptr;
      if (ps && !ps->Bursts.empty()) return ps->Bursts[0].Count;
    }
    return 0;
  }

  testing::SoundTestBed bed;
  Haptics* haptics = nullptr;
};

TEST_F(DamageTest, DebrisAndSoundFollowThePieceUnitsOfAHit) {
  struct Case {
    int pieces;        // pieces of 0.25 square units: 5 units each
    int explosion;     // particles of the first debris effect
    int cannon;        // particles of the second; 0 when it does not show
    SoundType sound;
  };
  // At 5 units a piece, 9 pieces give 45 particles, while 12 give 60 units and the first effect
  // stops at 50. The second effect is absent at 5 units, has 2 particles at 45 and 3 at 60. A hit
  // on nothing still plays the quiet sound and gives one haptic impulse.
  const Case cases[] = {{0, 0, 0, SoundType::VFX_PIECE_EXPL_FEW},
                        {1, 5, 0, SoundType::VFX_PIECE_EXPL_FEW},
                        {9, 45, 2, SoundType::VFX_PIECE_EXPL_MANY},
                        {12, 50, 3, SoundType::VFX_PIECE_EXPL_MANY}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    // The corners lie at most 0.11 apart, so the circle of radius 0.2 overlaps each triangle.
    for (int i = 0; i < c.pieces; ++i) AddPiece({x + 0.01f * static_cast<float>(i), 0.0f}, 0.25f);
    bed.played.clear();
    const int impulses = haptics->ImpulseCount();
    Damage* area = Hit({x + 0.1f, 0.1f}, 0.2f);
    ASSERT_NE(area, nullptr);
    // Long enough for the area to finish and go back, short enough for the debris to be still in
    // use when it is read.
    bed.Advance(0.1);
    EXPECT_FALSE(area->GetGameObject().ActiveSelf());  // back in its pool
    EXPECT_EQ(BurstOf("VFXDebrisExplosion"), c.explosion);
    EXPECT_EQ(BurstOf("VFXDebrisCannon"), c.cannon);
    ASSERT_FALSE(bed.played.empty());
    EXPECT_EQ(bed.played.back().first, c.sound);
    EXPECT_EQ(haptics->ImpulseCount(), impulses + 1);
    bed.Advance(2.0);  // debris effects go back
    // Moves well clear of the earlier pieces, which reach only about one unit to the right.
    x += 5.0f;
  }
}

TEST_F(DamageTest, RecordingWeighsPiecesByAreaAndKeepsEightColours) {
  Damage* area = Hit({50, 50}, 0.1f);  // over nothing: the test feeds it pieces directly
  ASSERT_NE(area, nullptr);
  area->bOneTimeDamage = true;
  // A square unit weighs 20: 0.3 gives 6, 0.12 gives 2.4 and counts as 2, and 0.01 would give 0.2
  // but still counts as 1.
  const float areas[] = {0.3f, 0.01f, 0.05f, 0.12f};  // 6, 1, 1, 2 units
  for (int i = 0; i < 10; ++i) {
    // Placed ten units above the area, out of its reach, so only the reports made by hand are
    // counted.
    PolyPiece* piece = AddPiece({50.0f + static_cast<float>(i), 60.0f}, areas[i % 4]);
    TriggerReport report;
    report.otherCollider = piece->GetComponent<PolygonCollider2D>();
    report.otherObject = &piece->GetGameObject();
    area->OnTriggerEnter2D(report);
  }
  EXPECT_EQ(area->Pieces, 6 + 1 + 1 + 2 + 6 + 1 + 1 + 2 + 6 + 1);
  // The ten pieces have the same colour, yet eight entries are kept: the list is filled per piece,
  // without merging equal colours, and then stops growing.
  EXPECT_EQ(area->PieceColors.size(), 8u);
  GameObject* stranger = bed.world->CreateObject("Wall");
  stranger->SetLayer(Constants::Layers::LevelBounds);
  TriggerReport other;
  other.otherObject = stranger;
  // An object on another layer adds nothing, so the total stays at 27.
  area->OnTriggerEnter2D(other);
  EXPECT_EQ(area->Pieces, 27);
}

TEST_F(DamageTest, APieceSharedByTwoAreasBreaksOnceAndCountsInBoth) {
  PolyPiece* piece = AddPiece({0, 0}, 0.25f);
  GameObject* holder = bed.world->CreateUnderConstruction("Picture");
  auto* picture = holder->AddComponent<PolyMeshBreakable>();
  // The picture takes its list of pieces before construction ends, so that it starts already
  // knowing them.
  picture->Pieces = {piece};
  bed.world->FinishConstruction(*holder);
  bed.world->Frame(0.02);  // the picture starts
  Damage* first = Hit({0.2f, 0.2f}, 0.3f);
  // Both areas are placed before the next frame so that they meet the piece in the same step. A
  // frame between them would let the first hit disable the collider, and the second area would
  // find nothing.
  Damage* second = Hit({0.25f, 0.15f}, 0.3f);
  ASSERT_TRUE(first && second);
  bed.world->Frame(0.02);
  EXPECT_EQ(first->Pieces, 5);
  EXPECT_EQ(second->Pieces, 5);
  // Counting the break once gives 1 - 1 = 0; counting it for each area would give -1.
  EXPECT_EQ(picture->PiecesLeft, 0);
  EXPECT_EQ(picture->TotalPieces, 1);
  const PolygonCollider2D* collider = piece->PCollider.Get();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->Enabled());
  bed.Advance(0.1);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());
}

TEST_F(DamageTest, AContinuousAreaPlaysBurstsAtMostEveryDelayAndABonusGetsNoDebris) {
  GameObject* object = bed.world->CreateObject("ShellDamage");
  if (auto* circle = object->AddComponent<CircleCollider2D>()) circle->IsTrigger = true;
  auto* area = object->AddComponent<Damage>();
  // The test never sets this layer; adding the Damage component does.
  EXPECT_EQ(object->Layer(), Constants::Layers::Damage);
  GameObject* bonus = bed.world->CreateObject("Bonus");
  // The bonus shares the pieces' layer but has no PolyPiece, so it earns sound and haptics while
  // the debris count stays at zero.
  bonus->SetLayer(Constants::Layers::PolyPiece);
  TriggerReport report;
  report.otherObject = bonus;
  const int impulses = haptics->ImpulseCount();
  bed.played.clear();
  area->OnTriggerEnter2D(report);
  EXPECT_TRUE(area->bVFXRoutineRunning);
  area->OnTriggerEnter2D(report);  // inside the burst's delay: no second feedback
  EXPECT_EQ(haptics->ImpulseCount(), impulses + 1);
  ASSERT_EQ(bed.played.size(), 1u);
  EXPECT_EQ(bed.played[0].first, SoundType::VFX_PIECE_EXPL_FEW);
  EXPECT_EQ(BurstOf("VFXDebrisExplosion"), 0);
  // Just past the delay, after which the next contact may give feedback again.
  bed.Advance(0.12);
  EXPECT_FALSE(area->bVFXRoutineRunning);
  EXPECT_TRUE(object->ActiveSelf());  // a continuous area never returns itself
}

}  // namespace
}  // namespace pigmenta
