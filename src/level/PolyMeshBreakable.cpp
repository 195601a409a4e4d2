/*
 * Counts the broken pieces of a picture and turns the count into progress reports, hints and
 * rocket paths. Start counts and attaches whatever Pieces holds, so the array must be filled
 * before it runs. From then on a breaking piece comes in through OnPieceDestroy, which lowers
 * PiecesLeft and passes on to the progress report, and that may start the hint routine. Restart
 * resets the same counters and flags for a new run. The rocket paths read only the pieces' state
 * and positions and change no count.
 */
#include "level/PolyMeshBreakable.h"

#include <algorithm>
#include <cmath>

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

constexpr size_t kMaxPaths = 10;

std::string Text(Vec3 v) { return fmt::format("({0}, {1}, {2})", v.x, v.y, v.z); }

}  // namespace

void PolyMeshBreakable::Start() {
  if (!Pieces.empty()) {
    TotalPieces = PiecesLeft = static_cast<int32_t>(Pieces.size());
  } else {
    LogError("{0} Pieces Array is empty!!!", GetGameObject().Name());
  }
  AttachPieces();
}

void PolyMeshBreakable::OnDestroy() {
  OnOffHintCoroutine(false);
  DetachPieces();
}

void PolyMeshBreakable::AttachPieces() {
  // Clearing the flags lets every index count again. Their number also bounds OnPieceDestroy, so
  // until this has run each break is ignored.
  counted_.assign(Pieces.size(), 0);
  for (const Ref<PolyPiece>& piece : Pieces) {
    if (PolyPiece* p = piece.Get()) p->SetPicture(this);
  }
}

void PolyMeshBreakable::DetachPieces() {
  for (const Ref<PolyPiece>& piece : Pieces) {
    if (PolyPiece* p = piece.Get()) p->SetPicture(nullptr);
  }
}

void PolyMeshBreakable::Restart() {
  // Changed on every restart so that a progress report still on the call stack can tell that its
  // numbers belong to the previous run.
  ++restarts_;
  PrevProgress = ProgressSend = 0.0f;
  NumPolygonsDestroyedSend = 0;
  TotalPieces = PiecesLeft = static_cast<int32_t>(Pieces.size());
  // Whole again before counting again: OnOff(true) tells the picture nothing.
  for (const Ref<PolyPiece>& piece : Pieces) {
    if (PolyPiece* p = piece.Get()) p->OnOff(true);
  }
  AttachPieces();
  OnOffHintCoroutine(false);
}

void PolyMeshBreakable::OnPieceDestroy(int32_t PieceIndex) {
  if (PieceIndex < 0 || static_cast<size_t>(PieceIndex) >= counted_.size()) return;
  uint8_t& counted = counted_[static_cast<size_t>(PieceIndex)];
  if (counted) return;
  counted = 1;
  --PiecesLeft;
  SendLevelProgressEvent();
}

// Adds one break to the accumulators and reports when a step is full. With 30 pieces the first
// break gives 0.033 and is held back; the second gives 0.067, so it reports 2 pieces and carries
// 0.017 into the next step. The last break always reports, since progress is then exactly 1.
// Without a listener nothing accumulates and no hint starts.
void PolyMeshBreakable::SendLevelProgressEvent() {
  // An empty picture has no progress to report (and must not divide by zero).
  if (!OnLevelProgressEvent.HasListeners() || TotalPieces <= 0) return;
  const float progress = 1.0f - static_cast<float>(PiecesLeft) / static_cast<float>(TotalPieces);
  ProgressSend += progress - PrevProgress;
  NumPolygonsDestroyedSend += 1;
  const bool report = progress >= 1.0f || ProgressSend >= PERC_PROGRESS_SEND;
  const int32_t destroyed = NumPolygonsDestroyedSend;
  const uint32_t run = restarts_;
  if (report) {
    ProgressSend -= PERC_PROGRESS_SEND;
    NumPolygonsDestroyedSend = 0;
  }
  PrevProgress = progress;
  // The accumulators are settled before listeners run: a listener may restart the picture
  // (a retry from the solve handler), and that must not be overwritten afterwards.
  if (report) OnLevelProgressEvent.Raise(progress, destroyed);
  // A listener may have restarted the picture, which makes `progress` stale, or hidden it, so both
  // are checked before a hint starts. With 20 pieces the 19th break (0.95) is the first to pass.
  if (run == restarts_ && static_cast<double>(progress) > 0.9 && !bHintRunning && IsActiveAndEnabled()) {
    OnOffHintCoroutine(true);
  }
}

void PolyMeshBreakable::OnOffHintCoroutine(bool bOn) {
  if (bOn) {
    if (bHintRunning) {
      LogInfo("Already running!");
      return;
    }
    hintStarted_ = true;
    HintCoroutineHandle = StartRoutine(HintRoutine());
    return;
  }
  bHintRunning = false;
  // hintStarted_ keeps an unset handle from being stopped before the first hint. It is not cleared
  // again, so the handle may belong to a routine that has already ended.
  if (hintStarted_) StopRoutine(HintCoroutineHandle);
}

// Walks the pieces in index order and plays the effect at each whole one, one at a time.
// PiecesLeft and bHintRunning are tested only between passes.
Routine PolyMeshBreakable::HintRoutine() {
  bHintRunning = true;
  co_await Seconds(HintTimeout);
  while (!Pieces.empty() && PiecesLeft > 0 && bHintRunning) {
    const int32_t count = std::min<int32_t>(TotalPieces, static_cast<int32_t>(Pieces.size()));
    // Pieces can be filled while TotalPieces is 0; without this wait the outer loop would spin
    // without ever yielding.
    if (count <= 0) co_await NextFrame();
    for (int32_t i = 0; i < count; ++i) {
      PolyPiece* piece = Pieces[i].Get();
      const MeshRenderer* renderer = piece ? piece->MRenderer.Get() : nullptr;
      // A whole piece keeps its renderer switched off, so an enabled one marks it broken. A piece
      // without a renderer counts as whole.
      const bool broken = !piece || (renderer && renderer->Enabled());
      if (broken) {
        // Each broken piece costs one frame, which spreads the search through a large picture over
        // many frames.
        co_await NextFrame();
        continue;
      }
      TheObjectPool::Get(Constants::VFXUIDs::HintVFX, piece->GetTransform().Position(), Quat(1, 0, 0, 0));
      co_await Seconds(HintTimeout);
      co_await NextFrame();
    }
  }
  bHintRunning = false;
}

std::vector<std::deque<Vec3>> PolyMeshBreakable::GetUnbrokenPieceRange(Vec2 GridCellSize) {
  std::vector<std::deque<Vec3>> answer;
  const Vec3 extents = PolyBounds.Extents();
  if (extents == Vec3(0.0f)) {
    LogError("{0} Bad PolyBounds data! Please regenerate level prefab!", GetGameObject().Name());
    answer.push_back(std::deque<Vec3>{Vec3(0.0f)});
    return answer;
  }
  // Written as a negated comparison so that NaN is refused too, before the divisions below.
  if (!(GridCellSize.x > 0.0f) || !(GridCellSize.y > 0.0f)) {
    LogError("{0} GetUnbrokenPieceRange needs a positive grid cell, got ({1}, {2})", GetGameObject().Name(),
             GridCellSize.x, GridCellSize.y);
    answer.push_back(std::deque<Vec3>{Vec3(0.0f)});
    return answer;
  }
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.Position();
  const Vec3 scale = transform.LossyScale();
  const float w = PolyBounds.Size().x * scale.x;
  const float h = PolyBounds.Size().y * scale.y;
  // The extent is rounded up to whole units before the division, and the result is cut down: a
  // width of 7.2 with cells of 2 gives 8 / 2 = 4 columns.
  const int columns = static_cast<int>(std::ceil(w) / GridCellSize.x);
  const int rows = static_cast<int>(std::ceil(h) / GridCellSize.y);
  const int cells = std::max(0, rows) * std::max(0, columns);
  std::vector<uint8_t> flags(static_cast<size_t>(cells), 0);

  for (const Ref<PolyPiece>& ref : Pieces) {
    const PolyPiece* piece = ref.Get();
    if (!piece || !piece->IsActiveAndEnabled()) continue;
    const Vec3 position = piece->GetTransform().Position();
    const float dx = position.x - origin.x;
    const float dy = position.y - origin.y;
    // The grid is centred on this object, so half the width moves its left edge to 0. With a width
    // of 8 and cells of 2, a piece at dx = -1.5 falls in floor(2.5) / 2, column 1.
    int c = static_cast<int>(std::floor(w / 2.0f + dx) / GridCellSize.x);
    int r = static_cast<int>(std::floor(h / 2.0f + dy) / GridCellSize.y);
    if (r > rows || c > columns || r < 0 || c < 0) {
      LogWarning("{0} > {1}  |  {2} > {3}", c, columns, r, rows);
      LogWarning("{0}  {1}", Text(position), Text(extents));
      c = std::max(c < columns ? c : columns - 1, 0);
      r = std::max(r, 0);
      r = r < rows ? r : rows - 1;
    }
    // c == columns marks the first cell of the next row; past the grid is dropped.
    const int flat = r * columns + c;
    if (flat >= 0 && flat < cells) flags[static_cast<size_t>(flat)] = 1;
  }

  std::vector<std::vector<Vec3>> grid;
  for (int r = 0; r < rows; ++r) {
    std::vector<Vec3> row;
    for (int c = 0; c < columns; ++c) {
      if (!flags[static_cast<size_t>(r * columns + c)]) continue;
      // The point is the lower left corner of the cell, not a piece's position: column 1 of that
      // 8-wide grid at origin 0 gives x = -2. Rows without a marked cell are left out.
      row.emplace_back(GridCellSize.x * c - w / 2.0f + origin.x, GridCellSize.y * r - h / 2.0f + origin.y, 0.0f);
    }
    if (!row.empty()) grid.push_back(std::move(row));
  }
  // Each path uses up one point per remaining row. Rows with 3 and 1 points give a path of two
  // points, then two paths of one. With no marked cell the answer stays empty.
  while (answer.size() < kMaxPaths) {
    std::deque<Vec3> path = GetPath(grid);
    if (path.empty()) break;
    answer.push_back(std::move(path));
  }
  return answer;
}

std::deque<Vec3> PolyMeshBreakable::GetPath(std::vector<std::vector<Vec3>>& Data) {
  std::deque<Vec3> path;
  Random& rng = GetWorld().Rng();
  for (std::vector<Vec3>& row : Data) {
    if (row.empty()) continue;
    const int pick = rng.Range(0, static_cast<int>(row.size()));
    path.push_back(row[static_cast<size_t>(pick)]);
    row.erase(row.begin() + pick);
  }
  std::erase_if(Data, [](const std::vector<Vec3>& row) { return row.empty(); });
  return path;
}

void PolyMeshBreakable::InitPiecesArray(int32_t ArraySize) {
  const int32_t size = std::max(ArraySize, 0);
  TotalPieces = PiecesLeft = size;
  Pieces.assign(static_cast<size_t>(size), Ref<PolyPiece>());
}

void PolyMeshBreakable::AddPiece(PolyPiece* PP) {
  // InitPiecesArray has to come first; with no slots the piece is dropped without a message.
  if (!PP || Pieces.empty()) return;
  if (PP->PieceIndex < 0 || PP->PieceIndex >= static_cast<int32_t>(Pieces.size())) {
    LogError("{0} AddPiece: index {1} is outside the {2} pieces", GetGameObject().Name(), PP->PieceIndex, Pieces.size());
    return;
  }
  Pieces[static_cast<size_t>(PP->PieceIndex)] = PP;
  UpdateBounds(PP->GetTransform().Position());
}

void PolyMeshBreakable::UpdateBounds(Vec3 Point) {
  // The box starts as a single point at the origin and only grows: a first point of (3, -2) gives
  // Min (0, -2) and Max (3, 0).
  PolyBounds.Min = Vec3(std::min(Point.x, PolyBounds.Min.x), std::min(Point.y, PolyBounds.Min.y), PolyBounds.Min.z);
  PolyBounds.Max = Vec3(std::max(Point.x, PolyBounds.Max.x), std::max(Point.y, PolyBounds.Max.y), PolyBounds.Max.z);
}

}  // namespace pigmenta
