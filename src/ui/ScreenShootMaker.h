#pragma once
// ScreenShootMaker: the share button's picture. A camera kept only for this renders the
// solved level into a 512 x 512 multisampled target; the resolved pixels go as
// "shared img.png" into the temporary cache folder and to the platform's share sheet.
#include <string>
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ScreenShootMaker final : public Component {
  PG_COMPONENT(ScreenShootMaker)
 public:
  static constexpr int kSize = 512;
  static constexpr int kSamples = 8;
  static constexpr std::string_view kFileName = "shared img.png";

  /// The screenshot camera; its object is enabled only while it renders. The game scene
  /// wires it and the bounds (both required).
  Ref<Camera> Cam;
  /// Hidden while the picture is taken (the level's bounds would frame it).
  Ref<GameObject> LevelBounds;
  /// Where the last picture was written; empty until one was.
  std::string LastFile;

  /// Takes the picture and hands it to the share sheet (runs over two frames).
  Routine TakeScreenshootAndShare();

 private:
  bool RenderAndWrite();
};

}  // namespace pigmenta
