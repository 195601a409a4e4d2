#pragma once
// ClearColorSystem: clears the frame to one colour. It is what draws when nothing else
// does (an empty scene, the first frames before a camera exists).

#include "engine/core/Color.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class Window;

class ClearColorSystem final : public EngineSystem {
 public:
  ClearColorSystem(Window& window, Color color) : window_(window), color_(color) {}
  void SetColor(Color color) { color_ = color; }
  void OnRender(World& world) override;

 private:
  Window& window_;
  Color color_;
};

}  // namespace pigmenta
