#pragma once
// One named value of a material ("_Color", "_MainTex", "_StartTime"), also used for a
// shader's defaults. Colours and vectors are both four floats; the type is kept so that
// reads ask for the kind they stored and dumps can tell them apart.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace pigmenta {

class Texture;

enum class PropertyType { Float, Color, Vector, Texture };

struct MaterialProperty {
  std::string name;
  PropertyType type = PropertyType::Float;
  Vec4 value{0.0f};                  // a float lives in value.x
  std::shared_ptr<Texture> texture;  // for PropertyType::Texture; may be empty
};

}  // namespace pigmenta
