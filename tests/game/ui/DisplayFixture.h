#pragma once
// The in-level display from its template under the UI root's safe area, in its in-game face.
#include "game/ui/PanelFixture.h"
#include "ui/LevelProgressSlider.h"
#include "ui/ResVFX.h"
#include "ui/ShellUIView.h"
#include "ui/ShellsPart.h"
#include "ui/UILevelCTR.h"
#include "ui/UpperResources.h"

namespace pigmenta {

class DisplayFixture : public PanelFixture {
 protected:
  UILevelCTR* display = nullptr;
  ShellsPart* column = nullptr;

  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_NE(manager->SafeArea(), nullptr);
    GameObject* root = library.Instantiate("LevelUI", world, &manager->SafeArea()->GetTransform());
    ASSERT_NE(root, nullptr);
    display = root->GetComponent<UILevelCTR>();
    ASSERT_NE(display, nullptr);
    column = display->ShellsPart.Get();
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(column->Container);
  }
  /// Init as the level controller does, then the in-game face.
  void StartPlay() {
    display->Init(nullptr, nullptr);
    display->ShowElementsForState(LevelState::GAME);
    Run(0.1);
  }
  /// The gem counter shows what the wallet holds, with nothing still flying to it: what the
  /// player sees must agree with what they have once every flow has settled.
  void ExpectCounterIsWallet() {
    EXPECT_EQ(world.FindObjectOfType<ResVFX>(), nullptr) << "icons are still flying";
    EXPECT_EQ(Must(Must(display->ResContainer).GemsLabel).Text, std::to_string(Gems()));
  }
  float ContainerY() const { return Must(column->Container).AnchoredPosition.y; }
  std::vector<std::string> Types() const {
    std::vector<std::string> out;
    for (const Ref<ShellUIView>& view : column->ViewList) out.push_back(view ? Must(view).Type() : "<dead>");
    return out;
  }
  std::vector<int32_t> Amounts() const {
    std::vector<int32_t> out;
    for (const Ref<ShellUIView>& view : column->ViewList) out.push_back(view ? Must(view).Amount() : -1);
    return out;
  }
};

}  // namespace pigmenta
