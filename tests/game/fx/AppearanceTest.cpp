/*
 * Drives the artwork's appearance, wave, disappearance and pulse frame by frame and checks which
 * material is drawn at each moment. The fixture builds a picture with an artwork quad and a card
 * quad, wires the effect to the registered materials and counts its two signals. The tests then
 * ask for a phase, step game time in 0.05 s frames, and read the result from the renderer's
 * material, its parameters and the counters. A phase change shows up only once frames have run, so
 * each request is followed by stepping before its material is read, the pulse excepted.
 */
#include "fx/Appearance.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "fx/BackgroundFadeIn.h"
#include "game/fx/FxTestWorld.h"

namespace pigmenta::testing {
namespace {

class AppearanceTest : public FxTest {
 protected:
  // The base set-up comes first because it registers the materials that Shared() looks up. The
  // root is created inactive and switched on last, so the components wake with their references
  // and materials already filled in.
  void SetUp() override {
    FxTest::SetUp();
    GameObject* root = world->CreateObject("Picture", nullptr, false);
    art = AddQuad(*root, "Artwork", Shared("PolyArtAppear"));
    card = AddQuad(*root, "Card", Shared("PolyBackground"));
    fade = root->AddComponent<BackgroundFadeIn>();
    fade->MeshRenderer = card;
    appearance = root->AddComponent<Appearance>();
    appearance->MeshRenderer = art;
    appearance->BackgroundFadeIn = fade;
    appearance->AppearMaterial = Shared("PolyArtAppear");
    appearance->WaveMaterial = Shared("PolyArtWave");
    appearance->ArtBGMaterial = Shared("PolyArtBackground");
    appearance->DisappearMaterial = Shared("PolyArtDisappear");
    appearance->PolyPieceMaterial = Shared("PolyPiece");
    setConnection = appearance->OnAppearSet.Connect([this] { ++sets; });
    completeConnection = appearance->OnAppearComplete.Connect([this] { ++completes; });
    root->SetActive(true);
    Frames(1);  // Start: the tint is read
  }

  // Despite its name the mesh is a single triangle. That is enough here, since these tests read
  // materials, transforms and active flags and compare no pixels.
  MeshRenderer* AddQuad(GameObject& parent, const char* name, std::shared_ptr<Material> material) {
    GameObject* object = world->CreateObject(name, &parent.GetTransform());
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetPositions({{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}});
    mesh->SetIndices({0, 1, 2});
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }

  /// The template the renderer's material was copied from ("" when it draws a shared one).
  std::string Phase() const {
    // A copied material carries the suffix: "PolyArtWave (Instance)" gives "PolyArtWave", while a
    // plain "PolyArtBackground" gives "shared PolyArtBackground". The tests can so tell a private
    // copy from the registered material by one string.
    const std::string& name = art->SharedMaterial()->Name();
    const auto cut = name.find(" (Instance)");
    return cut == std::string::npos ? "shared " + name : name.substr(0, cut);
  }

  MeshRenderer* art = nullptr;
  MeshRenderer* card = nullptr;
  BackgroundFadeIn* fade = nullptr;
  Appearance* appearance = nullptr;
  int sets = 0;
  int completes = 0;
  Connection setConnection;
  Connection completeConnection;
};

// The request alone does not show the artwork. It turns active in the frame after, so that frame
// is the earliest at which it can be seen.
TEST_F(AppearanceTest, ArtworkStaysHiddenUntilTheBuildUpStarts) {
  EXPECT_FALSE(art->GetGameObject().ActiveSelf());
  appearance->SetAppear(true);
  EXPECT_FALSE(art->GetGameObject().ActiveSelf());
  Frames(1);
  EXPECT_TRUE(art->GetGameObject().ActiveSelf());
}

// The switches fall at about 0.05 + 2 = 2.05 s and 2.05 + 1 = 3.05 s. The samples at 1.95 and
// 2.15, then 2.95 and 3.15, stand on both sides of each, and the last one at 5.0 shows that
// neither signal is raised twice.
TEST_F(AppearanceTest, GameModeTimelineSwitchesMaterialsAtTheirMoments) {
  appearance->SetAppear(true);
  const double start = Now();
  struct Moment {
    double at;  // seconds after SetAppear
    const char* phase;
    int sets, completes;
  };
  // One frame, 2 s of build-up (Distance / Speed.x), 1 s of wave.
  const Moment moments[] = {
      {0.05, "PolyArtAppear", 0, 0}, {1.95, "PolyArtAppear", 0, 0}, {2.15, "PolyArtWave", 1, 0},
      {2.95, "PolyArtWave", 1, 0},   {3.15, "shared PolyArtBackground", 1, 1}, {5.0, "shared PolyArtBackground", 1, 1},
  };
  // Time is measured from the one start, not from the sample before, so rounding to whole frames
  // does not add up over the table. The small tolerance keeps accumulated floating-point error
  // from costing an extra frame.
  for (const Moment& m : moments) {
    while (Now() - start < m.at - 1e-6) Frames(1);
    SCOPED_TRACE(m.at);
    EXPECT_EQ(Phase(), m.phase);
    EXPECT_EQ(sets, m.sets);
    EXPECT_EQ(completes, m.completes);
  }
  EXPECT_EQ(art->SharedMaterial(), Shared("PolyArtBackground")) << "the tinted material itself, not a copy";
}

// Four seconds is well past the 3.05 s end of the full timeline. Both signals still come once
// each, so listeners can rely on them in either mode; only the material differs.
TEST_F(AppearanceTest, OutsideGameModeTheBuildUpMaterialStays) {
  appearance->SetAppear(false);
  Run(4.0);
  EXPECT_EQ(Phase(), "PolyArtAppear");
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(completes, 1);
}

// The values set here differ from the defaults where the test sets them, so a parameter that is
// never passed on cannot match by luck. Parameters must be set before SetAppear, as the phases
// take them from the component.
TEST_F(AppearanceTest, PhasesReceiveTheirParameters) {
  appearance->Speed = {8.0f, 40.0f};
  appearance->AppearOrigin = {0.5f, -3.0f};
  appearance->WaveOrigin = {-1.0f, 2.0f};
  appearance->Waves = 3;
  appearance->RotateMoveOrder = -1;
  appearance->BackgroundTintColor = {0.2f, 0.4f, 0.6f, 1.0f};
  appearance->SetAppear(true);
  Frames(1);
  // Read straight after the frame in which the build-up starts, so it is the same time that the
  // material was stamped with.
  const double appearStamp = Now();
  auto appear = art->SharedMaterial();
  const std::pair<const char*, float> appearValues[] = {
      {"_MinSpeed", 8.0f}, {"_MaxSpeed", 40.0f}, {"_SpeedCoefByDistance", 25.0f}, {"_Distance", 20.0f},
      {"_OriginX", 0.5f},  {"_OriginY", -3.0f},  {"_SpeedCoef", 1.0f},           {"_Rotation", 360.0f},
      {"_RotateAndMoveOrder", -1.0f}, {"_StartTime", static_cast<float>(appearStamp)},
  };
  for (const auto& [name, value] : appearValues) EXPECT_FLOAT_EQ(appear->GetFloat(name), value) << name;

  // The build-up lasts Distance / Speed.x = 20 / 8 = 2.5 s here; one more frame of 0.05 s lands
  // just inside the wave.
  Run(20.0 / 8.0 + 0.05);
  auto wave = art->SharedMaterial();
  ASSERT_EQ(Phase(), "PolyArtWave");
  const std::pair<const char*, float> waveValues[] = {
      {"_OriginX", -1.0f}, {"_OriginY", 2.0f}, {"_SpreadSpeed", 10.0f}, {"_Min", 1.0f},
      {"_Max", 1.05f},     {"_WaveDuration", 0.25f}, {"_Waves", 3.0f},
  };
  for (const auto& [name, value] : waveValues) EXPECT_FLOAT_EQ(wave->GetFloat(name), value) << name;
  // The wave begins about 2.5 s after the first stamp, so 2.4 leaves room for a frame of rounding
  // yet rules out a stamp carried over from the build-up.
  EXPECT_GT(wave->GetFloat("_StartTime"), appearStamp + 2.4);
  EXPECT_EQ(wave->GetColor("_TintColor"), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
  EXPECT_NE(wave, Shared("PolyArtWave")) << "the template material is never changed";
  EXPECT_FLOAT_EQ(Shared("PolyArtWave")->GetFloat("_Waves"), 1.0f);
}

TEST_F(AppearanceTest, TintFallsBackToTheBackgroundMaterialWithoutAScheme) {
  EXPECT_EQ(appearance->BackgroundTintColor, Shared("PolyArtBackground")->GetColor("_TintColor"));
}

// The second fade reuses the material copy of the first with the start and end values exchanged,
// which is why the pointer taken early in the test is still the one to read at the end.
TEST_F(AppearanceTest, BackgroundFadesInOverOneSecondAndOutAgain) {
  appearance->SetAppear(true);
  Frames(1);
  auto back = fade->BackMaterial;
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, Shared("PolyBackground"));
  EXPECT_FLOAT_EQ(fade->StartTransparencyValue, 0.0f);
  EXPECT_FLOAT_EQ(fade->EndTransparencyValue, 1.0f);
  EXPECT_FLOAT_EQ(back->GetFloat("_TransparencyCoeff"), 0.0f);
  Run(0.5);
  // Half a second into a one-second fade would be 0.5; the accepted range of 0.39 to 0.51 allows
  // for the fade lagging by a frame or two.
  EXPECT_NEAR(back->GetFloat("_TransparencyCoeff"), 0.45f, 0.06f);
  // This makes 1.1 s in all, past the end of the fade, where the value has to be exactly 1 and not
  // merely close.
  Run(0.6);
  EXPECT_FLOAT_EQ(back->GetFloat("_TransparencyCoeff"), 1.0f);

  fade->SetBackgroundFadeIn(false);
  Frames(1);
  EXPECT_FLOAT_EQ(fade->StartTransparencyValue, 1.0f);
  EXPECT_FLOAT_EQ(fade->EndTransparencyValue, 0.0f);
  Run(1.2);
  EXPECT_FLOAT_EQ(back->GetFloat("_TransparencyCoeff"), 0.0f);
  EXPECT_EQ(fade->BackMaterial, back) << "one copy, made on first use";
}

// The request comes at 1.0 s, before the build-up would end at about 2.05 s, so neither signal has
// been raised yet.
TEST_F(AppearanceTest, DisappearingWhileAppearingCutsTheBuildUpShort) {
  appearance->SetAppear(true);
  Run(1.0);
  int called = 0;
  double calledAt = 0.0;
  const double asked = Now();
  appearance->SetDisappear([&] {
    ++called;
    calledAt = Now();
  });
  Frames(1);
  EXPECT_EQ(Phase(), "PolyArtDisappear");
  EXPECT_NEAR(art->SharedMaterial()->GetFloat("_StartTime"), Now(), 1e-4);
  // Long enough for the abandoned build-up and wave to have ended too. Both counters staying at
  // zero shows that the old timeline was really stopped and does not run on beside the new one.
  Run(4.0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(sets, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(Phase(), "PolyArtDisappear");
  // One frame before the fade starts and 1 s of fade, by when the last triangle has gone too:
  // the level moves on without an empty wait.
  EXPECT_NEAR(calledAt - asked, 1.05, 0.08);
  EXPECT_FLOAT_EQ(fade->BackMaterial->GetFloat("_TransparencyCoeff"), 0.0f);
}

// At 3.5 s the appearance is complete, so this also covers leaving from the finished state. The 3
// s that follow reach past the moment, about 1.05 s in, when a callback would be due; an empty one
// must not be called.
TEST_F(AppearanceTest, DisappearWithoutCallbackStillRuns) {
  appearance->SetAppear(true);
  Run(3.5);
  appearance->SetDisappear({});
  Run(3.0);
  EXPECT_EQ(Phase(), "PolyArtDisappear");
}

// The material changes within the call itself, with no frame in between. The scale is compared
// exactly at the end: a remainder left by each pulse would add up over many of them.
TEST_F(AppearanceTest, PulseShowsFullColourAndPunchesBackToItsScale) {
  appearance->SetAppear(true);
  Run(3.5);
  appearance->SetPulse();
  EXPECT_EQ(Phase(), "PolyPiece");
  Run(0.3);
  EXPECT_NE(art->GetTransform().LocalScale(), Vec3(1.0f));
  Run(1.4);
  EXPECT_EQ(art->GetTransform().LocalScale(), Vec3(1.0f));
}

// The wave's material is the one left out because it sits in the middle: the timeline has to pass
// over it, still raise completion and still end on the background material. The capture is opened
// before the request so that it holds whatever is logged from then on.
TEST_F(AppearanceTest, MissingMaterialLogsAndKeepsTheTimelineGoing) {
  appearance->WaveMaterial.reset();
  LogCapture log;
  appearance->SetAppear(true);
  Run(3.5);
  EXPECT_TRUE(log.Contains("WaveMaterial is not set"));
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(art->SharedMaterial(), Shared("PolyArtBackground"));
}

}  // namespace
}  // namespace pigmenta::testing
