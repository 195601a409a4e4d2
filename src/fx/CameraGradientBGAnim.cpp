/*
 * Drives a gradient background through a looping colour list. Start paints the first pair at once,
 * and the routine then asks for one timed blend after another, waiting each out before the next.
 * Both take colours through NextColor and so share ColorIndex.
 */
#include "fx/CameraGradientBGAnim.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

// Frames waited after each blend's length, so that one blend has ended before the next starts.
constexpr int kSettleFrames = 3;

}  // namespace

void CameraGradientBGAnim::Start() {
  CamBGComp = GetComponent<CameraGradientBackground>();
  if (!CamBGComp) {
    LogError("Unable to find CameraGradientBG Comp!");
    return;
  }
  if (bCoroutineIsRunning) return;
  SubCoroutine = StartRoutine(Cycle());
  bCoroutineIsRunning = true;
  const Color top = NextColor();
  const Color bottom = NextColor();
  CamBGComp->SwitchColors(top, bottom, 0.0f);
}

void CameraGradientBGAnim::OnDestroy() {
  StopRoutine(SubCoroutine);
  bCoroutineIsRunning = false;
}

Color CameraGradientBGAnim::NextColor() {
  if (AnimColors.empty()) return Color{0.0f, 0.0f, 0.0f, 0.0f};
  if (ColorIndex < 0 || ColorIndex >= static_cast<int32_t>(AnimColors.size())) ColorIndex = 0;
  const Color color = AnimColors[static_cast<size_t>(ColorIndex)];
  ColorIndex = ColorIndex + 1 >= static_cast<int32_t>(AnimColors.size()) ? 0 : ColorIndex + 1;
  return color;
}

Routine CameraGradientBGAnim::Cycle() {
  co_await NextFrame();
  // Start has already taken the first pair, so the index goes back and the first blend holds that
  // pair.
  ColorIndex = 0;
  if (AnimColors.empty()) {
    bCoroutineIsRunning = false;
    co_return;
  }
  Color top = NextColor();
  Color bottom = NextColor();
  while (bCoroutineIsRunning) {
    if (CameraGradientBackground* background = CamBGComp.Get()) background->SwitchColors(top, bottom, SwitchTime);
    // Pairs run on across the list's end: colours A, B, C give (A, B), (C, A), (B, C), then (A, B)
    // again.
    top = NextColor();
    bottom = NextColor();
    co_await Seconds(SwitchTime);
    co_await Frames(kSettleFrames);
  }
}

}  // namespace pigmenta
