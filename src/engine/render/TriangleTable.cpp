/*
 * Writes placed triangles as fixed-size byte records and reads them back. Both directions walk the
 * fields in the same order, so a change to one must be matched in the other and in
 * kTriangleRecordBytes.
 */
#include "engine/render/TriangleTable.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PackedBytes.h"

namespace pigmenta {
namespace {

void AppendColor(std::vector<uint8_t>& out, Color32 c) { out.insert(out.end(), {c.r, c.g, c.b, c.a}); }

bool Finite(const PlacedTriangle& t) {
  bool finite = std::isfinite(t.position.x) && std::isfinite(t.position.y);
  for (const Vec2& corner : t.corners) finite = finite && std::isfinite(corner.x) && std::isfinite(corner.y);
  return finite;
}

}  // namespace

std::vector<uint8_t> PackTriangles(std::span<const PlacedTriangle> triangles) {
  std::vector<uint8_t> out;
  out.reserve(triangles.size() * kTriangleRecordBytes);
  for (const PlacedTriangle& t : triangles) {
    AppendPacked(out, t.position.x);
    AppendPacked(out, t.position.y);
    for (const Vec2& corner : t.corners) {
      AppendPacked(out, corner.x);
      AppendPacked(out, corner.y);
    }
    for (const Color32& color : t.colors) AppendColor(out, color);
  }
  return out;
}

std::optional<std::vector<PlacedTriangle>> UnpackTriangles(std::span<const uint8_t> bytes, int64_t count,
                                                           std::string_view name) {
  // Dividing the size avoids multiplying an unchecked count, which could overflow. With 44-byte
  // records, 88 bytes match a count of 2, while 90 leave a remainder and are refused. No bytes
  // with a count of 0 give an empty list, not a failure.
  if (count < 0 || bytes.size() % kTriangleRecordBytes != 0 ||
      bytes.size() / kTriangleRecordBytes != static_cast<uint64_t>(count)) {
    LogError("{0}: the triangle table holds {1} bytes, not the {2} of {3} triangles", name, bytes.size(),
             count < 0 ? 0 : static_cast<uint64_t>(count) * kTriangleRecordBytes, count);
    return std::nullopt;
  }
  std::vector<PlacedTriangle> triangles;
  triangles.reserve(static_cast<size_t>(count));
  size_t dropped = 0;
  for (const uint8_t* at = bytes.data(); at != bytes.data() + bytes.size(); at += kTriangleRecordBytes) {
    PlacedTriangle t;
    const uint8_t* p = at;
    // Reads one float and moves on, so the order of the calls is the record's layout.
    auto next = [&p] {
      const float v = ReadPacked<float>(p);
      p += sizeof(float);
      return v;
    };
    t.position.x = next();
    t.position.y = next();
    for (Vec2& corner : t.corners) {
      corner.x = next();
      corner.y = next();
    }
    for (Color32& color : t.colors) {
      color = {p[0], p[1], p[2], p[3]};
      p += 4;
    }
    // Skipping is harmless to later records, since `at` advances by a whole record regardless. The
    // result may therefore be shorter than `count`.
    if (!Finite(t)) {
      ++dropped;
      continue;
    }
    triangles.push_back(t);
  }
  if (dropped > 0) LogWarning("{0}: {1} triangles of the table hold a number that is not finite and are left out", name, dropped);
  return triangles;
}

}  // namespace pigmenta
