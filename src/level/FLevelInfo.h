#pragma once
// FLevelInfo: the level's definition, carried by the root of every picture template. The
// template builder writes every field but LevelEntries, which InitEntriesData gathers from
// the placed entries when the level is built.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "level/LevelEntry.h"
#include "level/LevelTypes.h"

namespace pigmenta {

class FLevelInfo final : public Component {
  PG_COMPONENT(FLevelInfo)

 public:
  /// Level number (1 upwards; 0 for a picture played from the gallery).
  int32_t Num = 0;
  /// Level identifier: the picture template's name without its "_level" ending.
  std::string UID;
  /// The shells the level starts with.
  std::vector<ShellInt> Shells;
  /// The placed entries in child order; filled by InitEntriesData.
  std::vector<Ref<LevelEntry>> LevelEntries;
  ::pigmenta::Sticker Sticker = ::pigmenta::Sticker::NONE;
  /// Camera gradient colours of this level (colour strings; empty keeps the scheme's).
  std::string GradientTopColor;
  std::string GradientBottomColor;
  /// Level background colour string; any non-empty value hides the background mesh.
  std::string Background;
  /// Uniform scale of the level; 0 stands for the default 1.2.
  float PolygonMeshScale = 1.2f;
  /// Parent of the placed entries (the template names the object; its transform is meant).
  Ref<GameObject> EntriesTransform;

  /// LevelEntries becomes the entry component of each direct child of EntriesTransform
  /// that has one, in child order, and those children are deactivated. A child without an
  /// entry component (its kind not known to this build) is skipped with a warning and left
  /// as it is; a missing EntriesTransform gives an empty list.
  void InitEntriesData();
};

PG_REFLECT(FLevelInfo, PG_FIELD(Num), PG_FIELD(UID), PG_FIELD(Shells), PG_FIELD(LevelEntries), PG_FIELD(Sticker),
           PG_FIELD(GradientTopColor), PG_FIELD(GradientBottomColor), PG_FIELD(Background),
           PG_FIELD(PolygonMeshScale), PG_FIELD(EntriesTransform))

}  // namespace pigmenta
