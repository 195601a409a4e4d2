/*
 * Checks two components that colour UI graphics: one gives an Image a gradient material of its
 * own, the other tints an Image or SpriteRenderer with the scheme colour. Each test builds its
 * objects in the fixture's world, runs a single frame so the components do their work, and then
 * reads the graphic or the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "fx/ColorFromSettings.h"
#include "game/fx/FxTestWorld.h"
#include "fx/UIBackgroundImage.h"

namespace pigmenta::testing {
namespace {

using UIColoursTest = FxTest;

TEST_F(UIColoursTest, BackgroundImageGetsItsOwnGradientCopy) {
  struct Case {
    bool radial;
    float expected;
  };
  // The switch reaches the shader value as a sign, true as -1 and false as 1. Both are run so that
  // a constant cannot pass.
  for (const Case c : {Case{true, -1.0f}, Case{false, 1.0f}}) {
    GameObject* object = world->CreateObject("Back");
    auto* image = object->AddComponent<Image>();
    auto* back = object->AddComponent<UIBackgroundImage>();
    back->MaterialToSetup = Shared("UIBackGradient");
    back->VerticalRadialSwitch = c.radial;
    Frames(1);
    ASSERT_NE(image->MaterialAsset, nullptr);
    // A different material from the assigned one keeps these writes away from other users of
    // MaterialToSetup.
    EXPECT_NE(image->MaterialAsset, back->MaterialToSetup);
    EXPECT_FLOAT_EQ(image->MaterialAsset->GetFloat("_VerticalOrRadial"), c.expected);
    EXPECT_EQ(image->MaterialAsset->GetColor("_Color1"), (Color{0.1725f, 0.4039f, 0.5568f, 1.0f}));
    EXPECT_EQ(image->MaterialAsset->GetColor("_Color2"), (Color{0.16f, 0.56f, 0.56f, 1.0f}));
  }
}

TEST_F(UIColoursTest, BackgroundImageMissingPartsAreLogged) {
  LogCapture log;
  world->CreateObject("NoImage")->AddComponent<UIBackgroundImage>();
  GameObject* object = world->CreateObject("NoMaterial");
  auto* image = object->AddComponent<Image>();
  object->AddComponent<UIBackgroundImage>();
  Frames(1);
  EXPECT_TRUE(log.Contains("[ERROR] NoImage Unable to locate Image Comp!"));
  EXPECT_TRUE(log.Contains("[ERROR] NoMaterial Material is null for the Image!"));
  EXPECT_EQ(image->MaterialAsset, nullptr);
}

TEST_F(UIColoursTest, SchemeColourKeepsEachGraphicsAlpha) {
  // IsInitalised is static, so state left by an earlier test would otherwise decide this one.
  ColorFromSettings::ResetShared();
  GameObject* label = world->CreateObject("Label");
  auto* image = label->AddComponent<Image>();
  image->Color = {1, 1, 1, 0.5f};
  label->AddComponent<ColorFromSettings>();
  GameObject* sprite = world->CreateObject("Sprite");
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  // Alphas of 0.5 and 0.25 differ from the scheme's 1.0, so a plain overwrite of the colour would
  // show.
  renderer->Color = {1, 0, 0, 0.25f};
  sprite->AddComponent<ColorFromSettings>();
  Frames(1);
  const Color basic{0.0f, 0.6901961f, 0.7607844f, 1.0f};
  EXPECT_EQ(image->Color, (Color{basic.r, basic.g, basic.b, 0.5f}));
  EXPECT_EQ(renderer->Color, (Color{basic.r, basic.g, basic.b, 0.25f}));
  EXPECT_FALSE(ColorFromSettings::IsInitalised) << "without a game root the configuration is read later";
}

}  // namespace
}  // namespace pigmenta::testing
