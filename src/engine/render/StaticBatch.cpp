/*
 * Keeps many meshes of one material in a single world-space vertex and index buffer and rewrites
 * only the members that changed. Add and Remove manage the members, whose places are mirrored in
 * the renderers' slots; moves, polled transforms and mesh edits end up in marked_, which Refresh
 * works through. Writes go to the CPU copies and widen a dirty range, and Upload later sends that
 * range, or everything after growth or compaction. Removed members leave holes until Compact
 * closes them.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {
// Holes are reclaimed once they outweigh the live vertices and this many vertices.
constexpr size_t kMinHolesToCompact = 4096;
}  // namespace

StaticBatch::StaticBatch(std::shared_ptr<Material> material, const Key& key)
    : material_(std::move(material)), key_(key) {}

void StaticBatch::Add(MeshRenderer& renderer, std::shared_ptr<Mesh> mesh) {
  Member member;
  member.renderer = &renderer;
  member.transform = &renderer.GetTransform();
  member.object = &renderer.GetGameObject();
  member.meshVersion = mesh->Version();
  member.vertexCount = static_cast<uint32_t>(mesh->VertexCount());
  member.indexCount = static_cast<uint32_t>(mesh->IndexCount());
  // Taken before the resize below, so the member starts where the old data ended.
  member.firstVertex = static_cast<uint32_t>(vertices_.size());
  member.firstIndex = static_cast<uint32_t>(indices_.size());
  member.visible = renderer.IsActiveAndEnabled();
  // The mesh and the visible flag must be in place before WriteVertices and WriteIndices, which
  // read them from the member.
  member.mesh = std::move(mesh);
  vertices_.resize(vertices_.size() + member.vertexCount);
  indices_.resize(indices_.size() + member.indexCount);
  WriteVertices(member);
  WriteIndices(member);
  renderer.Slots().batch = this;
  renderer.Slots().batchMember = static_cast<int>(members_.size());
  // A renderer that answers false will not report its moves, so Refresh compares its transform's
  // stamp on each call.
  member.polled = !renderer.ReportMovesToBatch(true);
  if (member.polled) polled_.push_back(static_cast<uint32_t>(members_.size()));
  members_.push_back(std::move(member));
  ++liveMembers_;
  if (members_.back().visible) ++visibleMembers_;
  wholeUpload_ = true;  // the buffers grew
}

// Turns the member into a hole instead of erasing it, so the other members' indices stay valid.
// The slots are cleared before a possible Compact, which renumbers the remaining members and makes
// the local reference invalid.
void StaticBatch::Remove(MeshRenderer& renderer) {
  const int index = renderer.Slots().batchMember;
  PG_ASSERT(renderer.Slots().batch == this && index >= 0 && index < static_cast<int>(members_.size()));
  if (renderer.Slots().batch != this || index < 0 || index >= static_cast<int>(members_.size())) return;
  Member& member = members_[static_cast<size_t>(index)];
  if (member.visible) --visibleMembers_;
  member.visible = false;
  // With visible already false this writes collapsed triangles, so the hole draws nothing.
  WriteIndices(member);
  renderer.ReportMovesToBatch(false);
  if (member.polled) std::erase(polled_, static_cast<uint32_t>(index));
  member.polled = false;
  member.renderer = nullptr;
  member.mesh.reset();
  holeVertices_ += member.vertexCount;
  --liveMembers_;
  renderer.Slots().batch = nullptr;
  renderer.Slots().batchMember = -1;
  // With 10000 vertices in the buffer, 5001 in holes trigger compaction (5001 > 4999) and 5000 do
  // not.
  if (holeVertices_ >= kMinHolesToCompact && holeVertices_ > vertices_.size() - holeVertices_) Compact();
}

// Touches the indices alone. Hidden members still have their vertices rewritten when they move, so
// they reappear in the right place.
void StaticBatch::UpdateVisibility(MeshRenderer& renderer, RenderStats& stats) {
  Member& member = members_[static_cast<size_t>(renderer.Slots().batchMember)];
  const bool visible = renderer.IsActiveAndEnabled();
  if (visible == member.visible) return;
  member.visible = visible;
  visibleMembers_ += visible ? 1 : -1;
  WriteIndices(member);
  ++stats.visibilitySwitches;
}

void StaticBatch::MarkMoved(int member) {
  // An index outside the list, such as the -1 of a renderer without a batch, is ignored.
  if (member >= 0 && static_cast<size_t>(member) < members_.size()) Mark(static_cast<uint32_t>(member));
}

void StaticBatch::Mark(uint32_t index) {
  Member& member = members_[index];
  // The flag keeps an index from entering marked_ twice, however many reports arrive before the
  // next Refresh.
  if (member.marked) return;
  member.marked = true;
  marked_.push_back(index);
}

void StaticBatch::Refresh(std::vector<MeshRenderer*>& misfits, RenderStats& stats) {
  // The walk over all members runs only when the global edit count has changed since the last
  // Refresh, so it relies on that count changing whenever a mesh's version does.
  if (const uint64_t edits = Mesh::EditCount(); edits != meshEdits_) {
    meshEdits_ = edits;
    for (uint32_t i = 0; i < members_.size(); ++i) {
      const Member& member = members_[i];
      if (member.renderer && member.mesh->Version() != member.meshVersion) Mark(i);
    }
  }
  for (uint32_t index : polled_) {
    if (members_[index].transform->ChangeStamp() != members_[index].stamp) Mark(index);
  }
  // In the order they were added, as a walk of every member would rewrite them.
  std::sort(marked_.begin(), marked_.end());
  for (uint32_t index : marked_) {
    Member& member = members_[index];
    member.marked = false;
    // A member can be marked and then removed before this point; its null renderer makes it a hole
    // to skip.
    if (member.renderer) Rewrite(member, misfits, stats);
  }
  marked_.clear();
}

void StaticBatch::Rewrite(Member& member, std::vector<MeshRenderer*>& misfits, RenderStats& stats) {
  const bool moved = member.transform->ChangeStamp() != member.stamp;
  const bool edited = member.mesh->Version() != member.meshVersion;
  if (!moved && !edited && member.object->Layer() == key_.objectLayer) return;
  if (member.object->Layer() != key_.objectLayer || !member.mesh->IsValid() ||
      static_cast<uint32_t>(member.mesh->VertexCount()) != member.vertexCount ||
      static_cast<uint32_t>(member.mesh->IndexCount()) != member.indexCount) {
    // The member is only listed, not removed: Remove could compact the batch and reorder the very
    // lists Refresh is iterating. Its old geometry stays in the buffers until the caller deals
    // with it.
    misfits.push_back(member.renderer);
    return;
  }
  member.meshVersion = member.mesh->Version();
  WriteVertices(member);
  // Indices depend on the member's place in the buffer and not on its transform, so a plain move
  // leaves them valid.
  if (edited) WriteIndices(member);
  ++stats.staticRewrites;
}

void StaticBatch::WriteVertices(Member& member) {
  const Mat4& toWorld = member.transform->LocalToWorld();
  // The recorded stamp is what later checks compare against to detect the next move.
  member.stamp = member.transform->ChangeStamp();
  for (uint32_t i = 0; i < member.vertexCount; ++i) {
    Vertex& v = vertices_[member.firstVertex + i];
    v = member.mesh->VertexAt(static_cast<int>(i), toWorld);
    bounds_.Encapsulate(v.position);
  }
  MarkVertices(member.firstVertex, member.vertexCount);
}

// With firstVertex 100, source indices 0, 1, 2 become 100, 101, 102 when visible and 100, 100, 100
// when hidden. The index count stays the same, so no other member shifts.
void StaticBatch::WriteIndices(const Member& member) {
  uint32_t* out = indices_.data() + member.firstIndex;
  if (member.visible) {
    const std::vector<uint32_t>& source = member.mesh->Indices();
    for (uint32_t i = 0; i < member.indexCount; ++i) out[i] = member.firstVertex + source[i];
  } else {
    // A triangle with three equal corners covers no pixel: the member stays in place, unseen.
    std::fill(out, out + member.indexCount, member.firstVertex);
  }
  MarkIndices(member.firstIndex, member.indexCount);
}

// Grows one span with an exclusive end. Marking 10 to 20 and then 500 to 510 gives 10 to 510, so
// untouched vertices in between are sent as well.
void StaticBatch::MarkVertices(size_t first, size_t count) {
  vertexDirtyBegin_ = std::min(vertexDirtyBegin_, first);
  vertexDirtyEnd_ = std::max(vertexDirtyEnd_, first + count);
}

void StaticBatch::MarkIndices(size_t first, size_t count) {
  indexDirtyBegin_ = std::min(indexDirtyBegin_, first);
  indexDirtyEnd_ = std::max(indexDirtyEnd_, first + count);
}

// Copies the live members' data as it stands, in their existing order, without rebuilding it from
// the meshes. Changes still waiting for Refresh therefore have to stay marked.
void StaticBatch::Compact() {
  std::vector<Member> live;
  live.reserve(static_cast<size_t>(liveMembers_));
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  vertices.reserve(vertices_.size() - holeVertices_);
  for (Member& member : members_) {
    if (!member.renderer) continue;
    const uint32_t firstVertex = static_cast<uint32_t>(vertices.size());
    const uint32_t firstIndex = static_cast<uint32_t>(indices.size());
    vertices.insert(vertices.end(), vertices_.begin() + member.firstVertex,
                    vertices_.begin() + member.firstVertex + member.vertexCount);
    for (uint32_t i = 0; i < member.indexCount; ++i) {
      // Rebases the index: 105 in a member that moves from vertex 100 to 40 becomes 45. Collapsed
      // triangles of hidden members stay collapsed.
      indices.push_back(indices_[member.firstIndex + i] - member.firstVertex + firstVertex);
    }
    // The old offsets are needed for the copies above, so they are replaced only now.
    member.firstVertex = firstVertex;
    member.firstIndex = firstIndex;
    member.renderer->Slots().batchMember = static_cast<int>(live.size());
    live.push_back(std::move(member));
  }
  members_ = std::move(live);
  // The marked and polled members' places moved with them.
  marked_.clear();
  polled_.clear();
  for (uint32_t i = 0; i < members_.size(); ++i) {
    // The flags travelled with the members, so both lists can be rebuilt from them with the new
    // indices.
    if (members_[i].marked) marked_.push_back(i);
    if (members_[i].polled) polled_.push_back(i);
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  holeVertices_ = 0;
  // The dirty ranges still refer to the old layout; a whole upload makes them irrelevant, and
  // Upload then resets them.
  wholeUpload_ = true;
}

void StaticBatch::DetachAll() {
  for (Member& member : members_) {
    if (!member.renderer) continue;
    member.renderer->ReportMovesToBatch(false);
    // Unlike Remove, this also clears the system pointer, so the renderer stops sending
    // notifications altogether.
    member.renderer->Slots() = {};
  }
  members_.clear();
  marked_.clear();
  polled_.clear();
  liveMembers_ = visibleMembers_ = 0;
}

void StaticBatch::Upload(RenderStats& stats) {
  if (wholeUpload_) {
    gpu_.Upload(vertices_, indices_);
    wholeUpload_ = false;
    ++stats.staticRebuilds;
  } else {
    if (vertexDirtyBegin_ < vertexDirtyEnd_) {
      gpu_.UpdateVertices(vertexDirtyBegin_, {vertices_.data() + vertexDirtyBegin_, vertexDirtyEnd_ - vertexDirtyBegin_});
    }
    if (indexDirtyBegin_ < indexDirtyEnd_) {
      gpu_.UpdateIndices(indexDirtyBegin_, {indices_.data() + indexDirtyBegin_, indexDirtyEnd_ - indexDirtyBegin_});
    }
  }
  // Reset to an empty range (begin above end) on both paths, so that the first mark afterwards
  // sets both limits through min and max.
  vertexDirtyBegin_ = indexDirtyBegin_ = SIZE_MAX;
  vertexDirtyEnd_ = indexDirtyEnd_ = 0;
}

}  // namespace pigmenta
