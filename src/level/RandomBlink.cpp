/*
 * Init loads the settings, writes the period and colour into the material, then starts a routine
 * that stamps the time after each wait. OnDisable ends that routine, and only Init starts it
 * again.
 */
#include "level/RandomBlink.h"

#include "config/ColorParser.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void RandomBlink::ReadSettings() {
  const ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
  if (!config || !config->GeneralSettings) return;
  BlinkColor = ColorParser::Parse(config->GeneralSettings->BlinkColor);
  const float frequency = config->GeneralSettings->BlinkFrequency;
  if (frequency > 0.0f) {
    Frequency = frequency;
  } else {
    // A zero period would stamp the material every frame: the pieces would never rest.
    LogWarning("{0} BlinkFrequency {1} is not above 0; blinking every {2} s", GetGameObject().Name(), frequency,
               Frequency);
  }
}

void RandomBlink::Init(std::shared_ptr<Material> material) {
  ReadSettings();
  Mat = std::move(material);
  if (Mat) {
    Mat->SetFloat("_Frequency", Frequency);
    Mat->SetColor("_BlinkColor", BlinkColor);
  }
  // The earlier loop has to end first, or two loops would stamp the material at different moments.
  StopRoutine(blink_);
  blink_ = StartRoutine(BlinkRoutine());
}

void RandomBlink::OnDisable() { StopAllRoutines(); }

Routine RandomBlink::BlinkRoutine() {
  for (;;) {
    co_await Seconds(Frequency);
    // The first stamp comes one full period after Init. Mat and Frequency are read afresh on each
    // pass, so changes apply without a restart.
    if (Mat) Mat->SetFloat("_StartTime", static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()));
  }
}

}  // namespace pigmenta
