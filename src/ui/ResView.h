#pragma once
// ResView: one resource inside an offer panel: its icon and its amount.
#include <string>
#include "config/SharedTypes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class ResView final : public Component {
  PG_COMPONENT(ResView)
 public:
  Ref<Image> Icon;
  Ref<::pigmenta::Label> Label;
  /// The resource shown.
  Resource Res;

  /// Shows `res`: the icon becomes its type's sprite (kept as it is when the UI has no such
  /// sprite), the label `prefixAdd` followed by the amount in decimal.
  void Init(const Resource& res, std::string prefixAdd = {});
};

}  // namespace pigmenta
