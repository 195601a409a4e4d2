// Paint splats: debris that reaches a splat plane leaves at most two splats per report in the
// broken pieces' colours, on the explosion's planes or the direct hit's; a splat stays, fades
// in steps and goes back to its pool. And the size jitter that some objects tremble with.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/ScaleTrembling.h"
#include "fx/VFXSplatParticles.h"
#include "fx/VFXSplatSprite.h"
#include "common/Constants.h"
#include "game/services/PoolTestWorld.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

std::string SplatTemplate(const std::string& name, float lifetime, float fadeout) {
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + name + R"(", "components": [
      {"type": "PoolObject"}, {"type": "SpriteRenderer"},
      {"type": "VFXSplatSprite", "fields": {"Lifetime": )" + std::to_string(lifetime) +
         R"(, "FadeoutTime": )" + std::to_string(fadeout) + "}}]}}";
}

// Ten particles at once, straight along world -z at 5 units per second, coloured red or blue.
std::string DebrisTemplate(bool cannon) {
  return std::string(R"({"format": "pigmenta-template", "version": 1, "root": {"name": "Debris", "components": [
      {"type": "ParticleSystem", "id": 1, "fields": {"Duration": 1, "Looping": false, "RateOverTime": 0,
        "Bursts": [{"Time": 0, "Count": 10}], "StartLifetime": {"Min": 1, "Max": 1}, "StartSpeed": {"Min": 5, "Max": 5},
        "EmitterShape": {"Shape": "Cone", "Radius": 0, "Angle": 0}, "Space": "World",
        "StartColor": {"Mode": "RandomColor", "GradientMax": {"ColorKeys": [{"time": 0, "color": "#FF0000"},
                                                                            {"time": 1, "color": "#0000FF"}]}},
        "Collision": {"Enabled": true, "Bounce": 0, "LifetimeLoss": 1}}},
      {"type": "VFXSplatParticles", "fields": {"PS": {"ref": 1}, "bCannon": )") +
         (cannon ? "true" : "false") + "}}]}}";
}

class SplatsTest : public PoolTestWorld {
 protected:
  SplatsTest() {
    EXPECT_TRUE(library->AddJsonText("VFXSplatSprite", SplatTemplate("VFXSplatSprite", 2, 1)));
    EXPECT_TRUE(library->AddJsonText("VFXSplatSpriteCannon", SplatTemplate("VFXSplatSpriteCannon", 2, 1)));
    EXPECT_TRUE(library->AddJsonText("Quick", SplatTemplate("Quick", 1, 2)));
    EXPECT_TRUE(library->AddJsonText("Debris", DebrisTemplate(false)));
    EXPECT_TRUE(library->AddJsonText("DebrisCannon", DebrisTemplate(true)));
    // Planes half a unit in front of the emitter, facing it (a plane's normal is its up axis).
    explosionPlanes = world.CreateObject(std::string(Constants::VFXUIDs::Splat3DPlaneExplosion));
    for (const float z : {-0.5f, -3.0f}) {
      GameObject* plane = world.CreateObject("Plane", &explosionPlanes->GetTransform());
      plane->GetTransform().SetLocalPosition({0, 0, z});
      plane->GetTransform().SetLocalRotation(FromEulerDegrees({90, 0, 0}));
    }
    cannonPlane = world.CreateObject(std::string(Constants::VFXUIDs::Splat3DPlaneCannon));
    cannonPlane->GetTransform().SetLocalPosition({0, 0, -0.5f});
    cannonPlane->GetTransform().SetLocalRotation(FromEulerDegrees({90, 0, 0}));
    MakeManager({{"VFXSplatSprite", "VFXSplatSprite", 8, Resize::LIMIT},
                 {"VFXSplatSpriteCannon", "VFXSplatSpriteCannon", 8, Resize::LIMIT},
                 {"Quick", "Quick", 1, Resize::LIMIT}},
                {explosionPlanes, cannonPlane});
    // Shapes to choose from (the shipped templates name the bundle's splat sprites).
    for (VFXSplatSprite* splat : world.FindObjectsOfType<VFXSplatSprite>(/*includeInactive=*/true)) {
      splat->SplatSprites = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    }
  }
  void Frames(int count, double dt = 0.02) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }
  size_t InUse(std::string_view tag) { return 8u - PoolOf(tag)->AvailableCount(); }

  GameObject* explosionPlanes = nullptr;
  GameObject* cannonPlane = nullptr;
};

TEST_F(SplatsTest, ASplatStaysFadesInStepsAndGoesBack) {
  GameObject* object = TheObjectPool::Get("VFXSplatSprite", {1, 2, 0}, Quat(1, 0, 0, 0));
  VFXSplatSprite& splat = Need<VFXSplatSprite>(object);
  SpriteRenderer& renderer = Need<SpriteRenderer>(object);
  splat.OnBeginPlay({0.2f, 0.4f, 0.6f, 1.0f});
  EXPECT_TRUE(splat.bFadingOut);
  EXPECT_EQ(renderer.Color, Color(0.2f, 0.4f, 0.6f, 1.0f));
  const float scale = object->GetTransform().LocalScale().x;
  EXPECT_GE(scale, splat.MinSizeMod);
  EXPECT_LE(scale, splat.MaxSizeMod);

  Frames(45);  // 0.9 s: still whole
  EXPECT_FLOAT_EQ(renderer.Color.a, 1.0f);
  Frames(30);  // 1.5 s: half way through the fade
  EXPECT_GT(renderer.Color.a, 0.35f);
  EXPECT_LT(renderer.Color.a, 0.65f);
  EXPECT_TRUE(object->ActiveSelf());
  Frames(30);  // 2.1 s: back in its pool
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(splat.bFadingOut);
  EXPECT_EQ(InUse("VFXSplatSprite"), 0u);

  // Taken again, it starts whole in its new colour.
  object = TheObjectPool::Get("VFXSplatSprite", {0, 0, 0}, Quat(1, 0, 0, 0));
  Need<VFXSplatSprite>(object).OnBeginPlay(Color::White());
  EXPECT_FLOAT_EQ(Need<SpriteRenderer>(object).Color.a, 1.0f);
}

TEST_F(SplatsTest, ASplatWhoseFadeIsLongerThanItsLifeGoesBackAtOnce) {
  GameObject* object = TheObjectPool::Get("Quick", {0, 0, 0}, Quat(1, 0, 0, 0));
  Need<VFXSplatSprite>(object).OnBeginPlay(Color::White());
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(Need<VFXSplatSprite>(object).bFadingOut);
}

TEST_F(SplatsTest, DebrisSplatsOnItsOwnPlanesTwiceAPlaneInThePiecesColours) {
  struct Case {
    const char* Template;
    const char* SplatTag;
    size_t Planes;
  };
  for (const Case& c : {Case{"Debris", "VFXSplatSprite", 2}, Case{"DebrisCannon", "VFXSplatSpriteCannon", 1}}) {
    SCOPED_TRACE(c.Template);
    GameObject* debris = library->Instantiate(c.Template, world, nullptr, Vec3(0.0f), FromEulerDegrees({0, 180, 0}));
    ParticleSystem& ps = Need<ParticleSystem>(debris);
    ASSERT_EQ(ps.Collision.Planes.size(), c.Planes);
    EXPECT_EQ(ps.Collision.Planes[0].Get(), c.Planes == 2 ? &explosionPlanes->GetTransform().Children()[0]->GetGameObject()
                                                           : cannonPlane);
    Frames(10);  // every particle crosses the near plane in the same step
    EXPECT_EQ(InUse(c.SplatTag), 2u) << "two splats for the one report, not ten";
    for (const VFXSplatSprite* splat : world.FindObjectsOfType<VFXSplatSprite>()) {
      const Color color = Need<SpriteRenderer>(&splat->GetGameObject()).Color;
      EXPECT_TRUE(color == Color(1, 0, 0, 1) || color == Color(0, 0, 1, 1));
      EXPECT_NEAR(splat->GetTransform().Position().z, -0.5f, 0.05f);
    }
    Frames(150);  // the splats have gone back
    EXPECT_EQ(InUse(c.SplatTag), 0u);
  }
}

TEST_F(SplatsTest, TremblingJittersAroundTheStartSizeAndSettlesWhenHidden) {
  GameObject* object = world.CreateObject("Fuse");
  object->GetTransform().SetLocalScale({2, 2, 2});
  auto* trembling = object->AddComponent<ScaleTrembling>();
  trembling->DeltaTime = 0.05f;
  trembling->ScaleDelta = {0.2f, 0.1f, 0.0f};
  object->SetActive(false);  // the fields take effect on the next enable, as from a template
  object->SetActive(true);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.05);
    const Vec3 scale = object->GetTransform().LocalScale();
    moved |= scale != Vec3(2.0f);
    EXPECT_LE(std::abs(scale.x - 2.0f), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(scale.y - 2.0f), 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(scale.z, 2.0f);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(trembling->bCoroutineRunning);
  object->SetActive(false);
  EXPECT_FALSE(trembling->bCoroutineRunning);
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2.0f));

  trembling->DeltaTime = 0.0f;  // no period: it stays still
  object->SetActive(true);
  Frames(10, 0.05);
  EXPECT_FALSE(trembling->bCoroutineRunning);
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2.0f));
}

}  // namespace
}  // namespace pigmenta::test
