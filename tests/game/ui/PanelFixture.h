#pragma once
// A headless world with the UI and tween systems, the shipped panel templates and the UI
// root canvas, and a UIManager: what the panel tests drive frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "ui/UIManager.h"

namespace pigmenta {

inline std::string ReadTemplateText(const std::string& name) {
  std::ifstream in(std::string(PIGMENTA_SOURCE_DIR "/content/templates/") + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PanelFixture : public ::testing::Test {
 protected:
  World world;
  UISystem& ui = world.AddSystem(std::make_unique<UISystem>());
  TweenSystem& tweens = world.AddSystem(std::make_unique<TweenSystem>(world));
  TemplateLibrary& library = world.Services().Add(std::make_unique<TemplateLibrary>());
  UIManager* manager = nullptr;

  void SetUp() override {
    ui.SetScreenSize({1080, 1920});
    for (const char* name : {"TermsPanel", "InfoPanel", "LoaderBetween", "UIRoot"}) {
      ASSERT_TRUE(library.AddJsonText(name, ReadTemplateText(name))) << name;
    }
    ASSERT_NE(library.Instantiate("UIRoot", world), nullptr);
    manager = world.CreateObject("Game")->AddComponent<UIManager>();
    manager->Init();
  }
  /// Runs frames of 0.02 s for `seconds` of game time.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
  }
  /// Screen position of an element's centre.
  template <typename T>
  static Vec2 Centre(const Ref<T>& element) {
    const T* target = element.Get();
    const RectTransform* rect = target ? target->GetGameObject().template GetComponent<RectTransform>() : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no element to find the centre of";
      return {};
    }
    const Vec3 centre = rect->WorldCenter();
    return {centre.x, centre.y};
  }
  void Tap(Vec2 at) {
    ui.ProcessPointer(world, 0, PointerPhase::Down, at);
    ui.ProcessPointer(world, 0, PointerPhase::Up, at);
  }
  std::vector<Panel*> Stack() {
    std::vector<Panel*> out;
    for (const Ref<Panel>& p : manager->Panels()) out.push_back(p.Get());
    return out;
  }
};

}  // namespace pigmenta
