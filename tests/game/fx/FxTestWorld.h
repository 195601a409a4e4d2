#pragma once
// A headless render world with tweens and the picture materials registered, for the
// appearance and gradient tests: real shaders, real material copies, fixed frame steps.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/tween/TweenSystem.h"
#include "fx/PictureMaterials.h"

namespace pigmenta::testing {

class FxTest : public RenderTest {
 protected:
  static constexpr double kDt = 0.05;

  void SetUp() override {
    RenderTest::SetUp();
    world->AddSystem(std::make_unique<TweenSystem>(*world));
    ASSERT_TRUE(PictureMaterials::Register(*render));
  }

  std::shared_ptr<Material> Shared(const char* name) { return render->Materials().Find(name); }
  double Now() const { return world->Time().TimeSinceSceneLoad(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kDt);
  }
  /// Steps frames until `seconds` of game time have passed.
  void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
};

}  // namespace pigmenta::testing
