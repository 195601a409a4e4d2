#pragma once
// PolyMeshBreakable: the parent of all pieces of a picture. It owns the piece array, counts
// the pieces left, reports progress in steps of 5 %, starts a hint at the last whole pieces
// once more than 90 % are broken, and lays a coarse grid over the picture for the rockets
// shell.
//
// Every counted break costs O(1) and allocates nothing: a breaking piece calls
// OnPieceDestroy with its index, which counts each index once (so a second hit never
// counts) and raises OnLevelProgressEvent only every 5 %. Progress listeners run
// synchronously inside the physics step's trigger report (level end included).

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/PolyPiece.h"

namespace pigmenta {

/// An axis-aligned box (world units), as the template builder stores a picture's extent.
struct AxisBox {
  Vec3 Min{0.0f};
  Vec3 Max{0.0f};

  Vec3 Size() const { return Max - Min; }
  /// Half the size.
  Vec3 Extents() const { return (Max - Min) * 0.5f; }
};
PG_REFLECT(AxisBox, PG_FIELD(Min), PG_FIELD(Max))

class PolyMeshBreakable final : public Component {
  PG_COMPONENT(PolyMeshBreakable)

 public:
  /// Progress report: `Progress` 0..1 and the pieces broken since the previous report.
  using EventOnLevelProgress = Event<float, int32_t>;
  EventOnLevelProgress OnLevelProgressEvent;

  /// All pieces; the entry at index i has PieceIndex i.
  std::vector<Ref<PolyPiece>> Pieces;
  int32_t TotalPieces = 0;
  int32_t PiecesLeft = 0;
  /// Box around the world positions of all pieces (always contains the origin); only its
  /// size is used at run time.
  AxisBox PolyBounds;
  /// Progress step between two reports.
  static constexpr float PERC_PROGRESS_SEND = 0.05f;
  float PrevProgress = 0.0f;
  /// Progress accumulated since the last report.
  float ProgressSend = 0.0f;
  /// Pieces broken since the last report.
  int32_t NumPolygonsDestroyedSend = 0;
  bool bHintRunning = false;
  RoutineHandle HintCoroutineHandle;
  /// Seconds before the first hint and between two hints.
  float HintTimeout = 5.0f;

  /// Counts the pieces (or logs "[ERRROR] {0} Pieces Array is empty!!!") and attaches them.
  void Start() override;
  /// Stops the hint and detaches every piece.
  void OnDestroy() override;

  /// Makes this picture the one every piece of Pieces tells of its breaks, none counted yet.
  void AttachPieces();
  /// Leaves every piece of Pieces without a picture to tell.
  void DetachPieces();
  /// Makes every piece whole again with fresh counts and no hint (a retried level).
  void Restart();
  /// True once every piece is broken (until Restart).
  bool IsComplete() const { return PiecesLeft == 0; }
  /// Counts a break of the piece at `PieceIndex` once; ignores an index outside Pieces.
  void OnPieceDestroy(int32_t PieceIndex);
  /// Up to 10 paths of world positions, each climbing the picture one grid row at a time
  /// from the bottom; `GridCellSize` in world units. One path with the origin on bad bounds.
  std::vector<std::deque<Vec3>> GetUnbrokenPieceRange(Vec2 GridCellSize);
  /// One point picked at random from each row of `Data` that still has points, in row
  /// order; the picked points are removed from their rows. Empty when `Data` is empty.
  std::deque<Vec3> GetPath(std::vector<std::vector<Vec3>>& Data);
  /// Starts (true) or stops (false) the hint routine; starting twice logs "Already running!".
  void OnOffHintCoroutine(bool bOn);

  // Build time (the template builder and tests; the running game never calls these).

  /// TotalPieces = PiecesLeft = ArraySize, with a fresh array of that many empty slots.
  void InitPiecesArray(int32_t ArraySize);
  /// Stores `PP` at its PieceIndex and widens PolyBounds with its world position.
  void AddPiece(PolyPiece* PP);
  /// Widens PolyBounds in x and y to contain `Point`; z never changes.
  void UpdateBounds(Vec3 Point);

 private:
  void SendLevelProgressEvent();
  Routine HintRoutine();
  // One flag per entry of Pieces: counted since the start or the last Restart.
  std::vector<uint8_t> counted_;
  bool hintStarted_ = false;
  uint32_t restarts_ = 0;  // tells a report whose listener restarted the picture
};

PG_REFLECT(PolyMeshBreakable, PG_FIELD(Pieces), PG_FIELD(TotalPieces), PG_FIELD(PiecesLeft), PG_FIELD(PolyBounds),
           PG_FIELD(PrevProgress), PG_FIELD(ProgressSend), PG_FIELD(NumPolygonsDestroyedSend), PG_FIELD(bHintRunning),
           PG_FIELD(HintTimeout))

}  // namespace pigmenta
