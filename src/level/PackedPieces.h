#pragma once
// PackedPieces: the pieces of a baked picture in the compact form the baker writes for the
// game (a TriangleTable), on the object that is to be their parent. When it is created it
// builds every piece as a child of that object, as a template node per piece would build
// it (a trigger collider on the triangle, a mesh filter, a mesh renderer switched off, a
// PolyPiece, all on the pieces' layer), fills the breakable picture's Pieces, and lets its
// packed bytes go.
//
// A node per piece costs tens of parsed values each, and 8 000 of them made the first play
// of a large picture take a second on a phone; the table is read in one pass and its
// pieces built without a lookup by name or type.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/ByteArrayField.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/TriangleTable.h"
#include "engine/scene/Component.h"
#include "level/PolyMeshBreakable.h"

namespace pigmenta {

class PackedPieces final : public Component {
  PG_COMPONENT(PackedPieces)

 public:
  /// How many pieces `Data` holds; a table of another length is refused as a whole.
  int32_t Count = 0;
  /// Smallest collider area, square metres (PolyPiece::MinArea of every piece).
  float MinArea = 0.0f;
  /// The material the broken pieces draw with.
  std::shared_ptr<Material> PieceMaterial;
  /// The breakable picture whose Pieces the built pieces become.
  Ref<PolyMeshBreakable> Level;
  /// The TriangleTable: each triangle's position is the piece's local position under this
  /// object, its corners the piece's PolygonVertices, its colours the PolygonColor.
  ByteArray Data;

  /// Builds the pieces; a table that cannot be read builds none, with an error line.
  void Awake() override;

 private:
  void Build(const std::vector<PlacedTriangle>& pieces);
};

PG_REFLECT(PackedPieces, PG_FIELD(Count), PG_FIELD(MinArea), PG_FIELD(PieceMaterial), PG_FIELD(Level),
           PG_FIELD(Data))

}  // namespace pigmenta
