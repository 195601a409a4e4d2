#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/DejaVuFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace pigmenta {

// Localisation and counters find a label's text through TextLabel alone.
TEST(LabelText, FoundAndReplacedThroughTextLabel) {
  World world;
  GameObject* object = world.CreateObject("Caption");
  Label* label = object->AddComponent<Label>();
  label->Text = "SID_PLAY";
  TextLabel* text = object->GetComponent<TextLabel>();
  ASSERT_EQ(text, static_cast<TextLabel*>(label));
  EXPECT_EQ(text->GetText(), "SID_PLAY");
  text->SetText("Play");
  EXPECT_EQ(label->Text, "Play");
}

}  // namespace pigmenta

namespace pigmenta {
namespace {

// An outline is the text again in eight directions beneath it, in the outline colour faded
// with the text; the text itself stays on top, unmoved.
TEST(LabelOutline, EightTintedCopiesBeneathTheText) {
  std::unique_ptr<Font> font = LoadDejaVu();
  ASSERT_NE(font, nullptr);
  World world;
  GameObject* object = world.CreateObject("Title");
  object->AddComponent<RectTransform>()->AnchorAt(Vec2(0.5f), {600, 120});
  Label* label = object->AddComponent<Label>();
  label->Text = "Level 6";
  const Color white{1, 1, 1, 0.5f};
  const std::vector<UIVertex> plain = label->Build(*font, 1.0f, white).pages.at(0).vertices;
  label->OutlineColor = Color{0.1f, 0.1f, 0.3f, 0.8f};
  label->OutlineWidth = 4.0f;
  const std::vector<UIVertex> outlined = label->Build(*font, 1.0f, white).pages.at(0).vertices;
  ASSERT_EQ(outlined.size(), plain.size() * 9);
  const size_t text = plain.size() * 8;  // the text's own quads come last, drawn on top
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(outlined[text + i].position, plain[i].position);
    EXPECT_FLOAT_EQ(outlined[i].color.a, 0.8f * 0.5f);
  }
  float furthest = 0.0f;
  for (size_t i = 0; i < plain.size(); ++i) furthest = std::max(furthest, glm::length(outlined[i].position - plain[i].position));
  EXPECT_NEAR(furthest, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace pigmenta
