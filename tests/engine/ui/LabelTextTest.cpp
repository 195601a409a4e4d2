#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Label.h"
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
