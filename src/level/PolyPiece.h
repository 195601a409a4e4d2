#pragma once
// PolyPiece: one triangle of a breakable picture. While whole, its trigger collider is on
// and its renderer off, so the artwork underneath shows; a damage area breaks it: the
// collider goes off and its own coloured triangle shows. The piece hears nothing from
// physics itself: the damage area that overlaps it is the one actor of the hit, breaks it
// with DestroyPolygon and gets back what it records. Breaking flips the two enabled flags
// and tells the picture the piece's index, so a blast that breaks hundreds of pieces costs
// no allocation and no handler call per piece.
//
// The template builder stores every field; the running game only rebuilds the piece's
// one-triangle mesh when the piece is created (Awake).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Color32Field.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;
class Mesh;
class PolyMeshBreakable;
class SoundManager;

/// What breaking a piece gives the damage area that broke it.
struct PieceBreak {
  /// The piece's colour (see PolyPiece::GetColor).
  Color color;
  /// The triangle's area in the XY plane, square world units.
  float area = 0.0f;
};

class PolyPiece final : public Component {
  PG_COMPONENT(PolyPiece)

 public:
  /// Index of this piece in its picture's PolyMeshBreakable::Pieces.
  int32_t PieceIndex = 0;
  /// The triangle in the piece's local space (metres); exactly 3 for a valid piece.
  std::vector<Vec3> PolygonVertices;
  /// One colour per vertex; exactly 3 for a valid piece.
  std::vector<Color32> PolygonColor;
  /// Smallest area the collider may have, square metres (slivers get a larger collider).
  float MinArea = 0.0f;
  /// The trigger damage areas overlap; cached from the piece's own object.
  Ref<PolygonCollider2D> PCollider;
  /// Holds the piece's triangle mesh; cached from the piece's own object.
  Ref<MeshFilter> MFilter;
  /// Draws the coloured triangle once the piece is broken; cached from the piece's own object.
  Ref<MeshRenderer> MRenderer;

  /// InitComponentDependecy, InitMesh, then OnOff(true); finds the sound manager once.
  void Awake() override;

  /// Fetches the collider, filter and renderer of this object, each only where not set yet.
  void InitComponentDependecy();
  /// Builds the one-triangle mesh from PolygonVertices and PolygonColor into the filter's
  /// shared mesh; does nothing without a filter or unless both arrays hold exactly 3 entries.
  void InitMesh();
  /// true: whole (collider on, renderer off); false: broken (collider off, renderer on).
  void OnOff(bool bEnable);
  /// Breaks the piece: tells its picture (PolyMeshBreakable::OnPieceDestroy with
  /// PieceIndex), plays the break sound (when the world had a sound manager as the piece
  /// woke), then OnOff(false). A second call tells and plays again; the picture counts each
  /// index once. Returns the colour and area the breaking area records.
  PieceBreak DestroyPolygon();
  /// The piece's colour (the first vertex colour, or an opaque random colour when there is
  /// none) and, in `Area`, the triangle's area in the XY plane (0 with fewer than 3 vertices).
  Color GetColor(float& Area) const;
  /// The picture told of this piece's breaks (set when the picture starts, cleared when it
  /// goes); nullptr leaves breaks uncounted.
  void SetPicture(PolyMeshBreakable* picture);

  // Build time (the template builder and tests; the running game never calls these).

  /// Caches the components, stores the arrays, builds the mesh and, when a mesh was made,
  /// sets PieceIndex, the renderer's material and the collider path.
  void Init(int32_t Index, std::vector<Vec3> VerticesArray, std::vector<Color32> ColorToSet,
            std::shared_ptr<Material> Mat);
  /// Sets the collider's path to the mesh vertices' (x, y), scaled by ValidateMeshArea.
  /// Logs "[ERROR] InitPolygonCollider failed! Mesh data is null!" without a collider.
  void InitPolygonCollider(const Mesh& NewMesh);
  /// The factor that brings the collider of the mesh's first triangle up to MinArea:
  /// sqrt(MinArea / area) below it, else 1; 1 (with "The Polygon has a zero square!") for a
  /// degenerate triangle.
  float ValidateMeshArea(const Mesh& mesh) const;
  /// The collider factor of a triangle of `area`: sqrt(minArea / area) below `minArea`, else
  /// 1; 1 for a degenerate triangle (too thin to scale along any direction).
  static float ColliderScale(float area, float minArea);

 private:
  // Found when the piece wakes: a blast breaks hundreds of pieces in one step, and a
  // registry lookup each would cost more than the break itself.
  Ref<SoundManager> sound_;
  Ref<PolyMeshBreakable> picture_;
};

PG_REFLECT(PolyPiece, PG_FIELD(PieceIndex), PG_FIELD(PolygonVertices), PG_FIELD(PolygonColor), PG_FIELD(MinArea),
           PG_FIELD(PCollider), PG_FIELD(MFilter), PG_FIELD(MRenderer))

}  // namespace pigmenta
