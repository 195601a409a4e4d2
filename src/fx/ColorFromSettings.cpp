/*
 * Copies one shared colour onto the graphic or sprite beside each instance. Start fills the shared
 * colour from the configuration if that has not happened yet, then applies it, so instances
 * started before a ConfigManager exists show the construction colour.
 */
#include "fx/ColorFromSettings.h"

#include "config/ColorParser.h"
#include "config/ConfigManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

namespace pigmenta {
namespace {

constexpr Color kConstructionColor{0.0f, 0.6901961f, 0.7607844f, 1.0f};

Color WithAlpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace

Color ColorFromSettings::BasicUIColor = kConstructionColor;
bool ColorFromSettings::IsInitalised = false;

void ColorFromSettings::ResetShared() {
  BasicUIColor = kConstructionColor;
  IsInitalised = false;
}

void ColorFromSettings::Start() {
  const ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
  if (!IsInitalised && config) {
    if (config->GeneralSettings) {
      const std::string& text = config->GeneralSettings->UIColorScheme.BasicUIColor;
      if (!text.empty()) BasicUIColor = ColorParser::Parse(text);
    }
    // Set even when the settings or the text are missing: the construction colour then stays until
    // ResetShared. Without a ConfigManager the flag stays false and the next instance tries again.
    IsInitalised = true;
  }
  if (Graphic* graphic = GetComponent<Graphic>()) {
    graphic->Color = WithAlpha(BasicUIColor, graphic->Color.a);
  } else if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
    sprite->Color = WithAlpha(BasicUIColor, sprite->Color.a);
  }
}

}  // namespace pigmenta
