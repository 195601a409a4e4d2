#pragma once
// GameTime: the clocks of one World. Game time advances by each frame's (capped) step and
// stands still while the app is in the background; real time always runs.

#include <cstdint>

namespace pigmenta {

struct GameTime {
  static constexpr double kFixedDeltaTime = 0.02;  // seconds per physics step
  static constexpr double kMaxDeltaTime = 0.1;     // a frame's step is capped to this
  // At most this many physics steps run in one frame; the rest of a long frame is dropped
  // rather than spiralling into ever longer frames.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  double deltaTime = 0.0;         // game seconds of the current frame
  double unscaledDeltaTime = 0.0; // real seconds of the current frame (capped)
  double gameTime = 0.0;          // game seconds since start
  double sceneStartTime = 0.0;    // gameTime when the current scene was loaded
  double realTime = 0.0;          // real seconds since start
  double fixedAccumulator = 0.0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;

  double TimeSinceSceneLoad() const { return gameTime - sceneStartTime; }
  /// Inside FixedUpdate this is the fixed step, elsewhere the frame's step (as the game expects).
  double DeltaTime() const { return inFixedStep ? kFixedDeltaTime : deltaTime; }
};

}  // namespace pigmenta
