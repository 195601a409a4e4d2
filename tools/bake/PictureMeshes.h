#pragma once
// The three meshes made from a picture: the artwork (drawn by the appearance materials), the
// background card behind it, and the gallery thumbnail.

#include <string>

#include "MeshData.h"
#include "PictureGeometry.h"

namespace pigmenta::bake {

/// The artwork: three vertices of its own per triangle, in the picture's world units at z 0.
/// Colors = the triangle's colour; Uv0 = the triangle's centroid (x, y); Uv1 = (seed in 0..1,
/// triangle index); Uv2 = the vertex's barycentric corner ((1,0), (0,1), (0,0)).
/// The seeds come from `seed` and are the same for the same input.
MeshData BuildArtworkMesh(const PictureGeometry& geometry, uint64_t seed);

/// A rounded card a little larger than the picture, at z 0, coloured `background` (or a soft
/// translucent white when empty), slightly darker at the bottom.
MeshData BuildBackgroundMesh(const PictureGeometry& geometry, const std::string& background);

/// The gallery thumbnail: the artwork's triangles scaled to fit [-0.5, 0.5] on the longer
/// side, with Colors and Uv0 (centroid) only.
MeshData BuildGalleryMesh(const PictureGeometry& geometry);

}  // namespace pigmenta::bake
