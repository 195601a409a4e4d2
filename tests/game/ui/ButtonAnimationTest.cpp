// The press bounce, and that every button the game ships carries it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "game/ui/PanelFixture.h"
#include "ui/ButtonAnimation.h"

namespace pigmenta {
namespace {

class ButtonAnimationTest : public PanelFixture {
 protected:
  float Scale() const { return button->GetTransform().LocalScale().x; }
  void SetUp() override {
    PanelFixture::SetUp();
    GameObject* object = world.CreateObject("Button", &manager->MainCanvas()->GetTransform());
    object->AddComponent<RectTransform>();
    button = object->AddComponent<Button>();
    bounce = object->AddComponent<ButtonAnimation>();
    Run(0.02);
  }
  Button* button = nullptr;
  ButtonAnimation* bounce = nullptr;
};

TEST_F(ButtonAnimationTest, PressSinksAndReleaseOvershootsThenSettles) {
  button->OnPointerDown({});
  Run(0.3);
  EXPECT_NEAR(Scale(), 0.95f, 1e-4);
  button->OnPointerUp({});
  Run(0.18);  // 0.6 of the release
  EXPECT_NEAR(Scale(), 1.03f, 2e-3);
  Run(0.2);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
}

TEST_F(ButtonAnimationTest, SlidingOffEasesBackWithoutTheBounce) {
  button->OnPointerDown({});
  Run(0.1);
  button->OnPointerExit({});
  EXPECT_FALSE(bounce->IsDown());
  Run(0.12);
  EXPECT_NEAR(Scale(), 1.0f, 1e-4);
  bounce->isScaleUp = false;
  button->OnPointerDown({});
  Run(0.3);
  button->OnPointerUp({});
  Run(0.4);
  EXPECT_NEAR(Scale(), 0.95f, 1e-4);  // without the bounce the release leaves it pressed
}

// Every button of every shipped template bounces (but the play button, which the menu pops in
// and out and pulses itself); those of the daily bonus and achievement panels click too.
TEST(ShippedButtons, EveryButtonBounces) {
  const std::filesystem::path folder = PIGMENTA_SOURCE_DIR "/content/templates";
  int buttons = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(file.path());
    const nlohmann::json root = nlohmann::json::parse(in)["root"];
    const std::string name = file.path().stem().string();
    const bool ours = name.starts_with("DailyBonus") || name.starts_with("Achievements");
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
      std::set<std::string> types;
      for (const auto& component : node.value("components", nlohmann::json::array())) types.insert(component["type"]);
      if (types.contains("Button")) {
        ++buttons;
        if (node["name"] != "PlayButton") {
          EXPECT_TRUE(types.contains("ButtonAnimation")) << name << ": " << node["name"];
        }
        if (ours) {
          EXPECT_TRUE(types.contains("ButtonClickSound")) << name << ": " << node["name"];
        }
      }
      for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    walk(root);
  }
  EXPECT_GT(buttons, 20);
}

}  // namespace
}  // namespace pigmenta
