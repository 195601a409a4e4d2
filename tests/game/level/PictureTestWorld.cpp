/*
 * Builds pieces and pictures by hand, without a template, and moves game time forward for the
 * tests. MakePicture fills its array through MakePiece, sets the counts itself and runs one frame
 * to start the picture.
 */
#include "PictureTestWorld.h"

#include "common/Constants.h"

namespace pigmenta::test {

PolyPiece* PictureTestWorld::MakePiece(Transform* parent, int index, Vec3 position, std::vector<Vec3> vertices,
                                       std::vector<Color32> colors) {
  // The object stays under construction until its components and data are set, because the piece
  // builds its mesh from the vertices and colours on creation.
  GameObject* object = world.CreateUnderConstruction("Piece_" + std::to_string(index), parent);
  object->SetLayer(Constants::Layers::PolyPiece);
  object->GetTransform().SetLocalPosition(position);
  auto* collider = object->AddComponent<PolygonCollider2D>();
  collider->IsTrigger = true;
  std::vector<Vec2> path;
  for (const Vec3& v : vertices) path.emplace_back(v.x, v.y);
  collider->Points = path;
  object->AddComponent<MeshFilter>();
  object->AddComponent<MeshRenderer>()->SetEnabled(false);
  auto* piece = object->AddComponent<PolyPiece>();
  piece->PieceIndex = index;
  piece->PolygonVertices = std::move(vertices);
  piece->PolygonColor = std::move(colors);
  world.FinishConstruction(*object);
  return piece;
}

PolyMeshBreakable* PictureTestWorld::MakePicture(int count) {
  GameObject* root = world.CreateObject("Pieces");
  root->SetLayer(Constants::Layers::PolyPiece);
  auto* picture = root->AddComponent<PolyMeshBreakable>();
  for (int i = 0; i < count; ++i) {
    picture->Pieces.push_back(MakePiece(&root->GetTransform(), i, Vec3(static_cast<float>(i), 0, 0), UnitTriangle(),
                                        ThreeColors()));
    picture->UpdateBounds(Vec3(static_cast<float>(i), 0, 0));
  }
  picture->TotalPieces = picture->PiecesLeft = count;
  world.Frame(0.02);  // runs Start
  return picture;
}

void PictureTestWorld::Advance(double seconds) {
  // The small tolerance keeps rounding in the summed time from costing an extra frame. The last
  // step is shortened to fit: 0.25 s runs as 0.1, 0.1 and 0.05.
  const double until = world.Time().gameTime + seconds - 1e-9;
  while (world.Time().gameTime < until) world.Frame(std::min(0.1, until + 1e-9 - world.Time().gameTime));
}

}  // namespace pigmenta::test
