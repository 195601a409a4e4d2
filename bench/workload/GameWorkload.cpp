/*
 * Drives the scene through whole world frames: the constructor sets up the physics layers, the
 * area template, its pool and the picture with its pieces, and Step takes a due wave from the pool
 * before running one frame. No hit is detected here; Hits and Broken read the outcome back from
 * the picture's counters and the pieces' renderers.
 */
#include "GameWorkload.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"
#include "level/damage/GamePhysicsLayers.h"
#include "services/TheObjectPool.h"

namespace pigmenta::workload {
namespace {

// Serves as the template's file name, its name in the library and the pool's key, so the three
// must agree.
constexpr const char* kAreaPool = "GO_Damage";

// A file that cannot be opened is logged and gives an empty string; the caller goes on with that
// text.
std::string ShippedTemplate(const char* name) {
  const std::string path = std::string(PIGMENTA_SOURCE_DIR) + "/content/templates/" + name + ".json";
  std::ifstream file(path);
  if (!file) LogError("Trigger workload: cannot read {0}", path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

GameWorkload::GameWorkload(int pieces, int areas) : layout_(pieces, areas) {
  ApplyGamePhysicsLayers(world_.AddSystem(std::make_unique<PhysicsSystem>()));
  auto& library = world_.Services().Add(std::make_unique<TemplateLibrary>());
  library.AddJsonText(kAreaPool, ShippedTemplate(kAreaPool));
  GameObject* pools = world_.CreateUnderConstruction("TheObjectPool");
  // The pool is sized for one full wave, and for at least one object when the layout has no areas.
  pools->AddComponent<TheObjectPool>()->Pools = {{kAreaPool, kAreaPool, std::max(1, layout_.Areas()), Pool::ResizePolicy::GROW}};
  world_.FinishConstruction(*pools);

  GameObject* root = world_.CreateUnderConstruction("Picture");
  root->SetLayer(Constants::Layers::PolyPiece);
  picture_ = root->AddComponent<PolyMeshBreakable>();
  // The picture learns the full piece count before the first AddPiece.
  picture_->InitPiecesArray(layout_.Pieces());
  picture_->HintTimeout = 1.0e6f;  // the hint's blinking effect is no part of the hit path
  pieces_.reserve(static_cast<size_t>(layout_.Pieces()));
  const Color32 color{200, 80, 40, 255};
  for (int i = 0; i < layout_.Pieces(); ++i) {
    GameObject* object = world_.CreateUnderConstruction("Piece", &root->GetTransform());
    object->SetLayer(Constants::Layers::PolyPiece);
    const Vec2 origin = layout_.CellOrigin(i);
    // The cell's offset goes into the object's position, so the collider points and polygon
    // vertices stay relative to the cell's corner.
    object->GetTransform().SetLocalPosition({origin.x, origin.y, 0.0f});
    const std::array<Vec2, 3> triangle = layout_.Triangle(i);
    auto* collider = object->AddComponent<PolygonCollider2D>();
    collider->IsTrigger = true;
    collider->Points.assign(triangle.begin(), triangle.end());
    object->AddComponent<MeshFilter>();
    // The renderer starts disabled because an enabled one marks a broken piece, which is what
    // Broken reads.
    object->AddComponent<MeshRenderer>()->SetEnabled(false);
    auto* piece = object->AddComponent<PolyPiece>();
    piece->PieceIndex = i;
    for (const Vec2& p : triangle) piece->PolygonVertices.emplace_back(p.x, p.y, 0.0f);
    piece->PolygonColor.assign(3, color);
    picture_->AddPiece(piece);
    pieces_.push_back(piece);
  }
  // Connected before construction finishes and the set-up frame runs, so reports raised during
  // either are counted too.
  progress_ = picture_->OnLevelProgressEvent.Connect([this](float, int32_t) { ++progressReports_; });
  world_.FinishConstruction(*root);
  world_.Frame(GameTime::kFixedDeltaTime);
}

void GameWorkload::Step() {
  ++step_;
  if (WorkloadLayout::WaveStarts(step_)) SpawnWave();
  world_.Frame(GameTime::kFixedDeltaTime);
}

void GameWorkload::SpawnWave() {
  layout_.NextWave(centres_);
  for (const Vec2& centre : centres_) {
    GameObject* area = TheObjectPool::Get(kAreaPool, {centre.x, centre.y, 0.0f}, Quat(1, 0, 0, 0));
    // Sets the radius on each area taken out, so it matches the floor run whatever the template
    // holds. A null area or one without a circle collider is skipped.
    if (auto* circle = area ? area->GetComponent<CircleCollider2D>() : nullptr) circle->SetRadius(WorkloadLayout::kAreaRadius);
  }
}

// Derived from the picture's own counters: 100 pieces in total with 93 left gives 7 hits.
int64_t GameWorkload::Hits() const { return picture_->TotalPieces - picture_->PiecesLeft; }

std::vector<uint8_t> GameWorkload::Broken() const {
  std::vector<uint8_t> broken(pieces_.size(), 0);
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const MeshRenderer* renderer = pieces_[i]->MRenderer.Get();
    // A piece without a renderer is reported as whole.
    broken[i] = renderer && renderer->Enabled() ? 1 : 0;
  }
  return broken;
}

void GameWorkload::Restart() {
  picture_->Restart();
  // This frame does not advance step_, so the wave rhythm carries on from where it was.
  world_.Frame(GameTime::kFixedDeltaTime);
}

}  // namespace pigmenta::workload
