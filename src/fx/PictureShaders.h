#pragma once
// GLSL ES 3.00 sources of the picture materials (PictureMaterials.h). Each artwork vertex
// carries its triangle's centroid in uv0, (seed 0..1, triangle index) in uv1 and its
// barycentric corner in uv2, so a vertex stage can move whole triangles about their centre.

#include <string_view>

namespace pigmenta::PictureShaders {

extern const std::string_view kAppearVertex;
extern const std::string_view kAppearFragment;
extern const std::string_view kWaveVertex;
extern const std::string_view kWaveFragment;
extern const std::string_view kArtBackgroundFragment;
extern const std::string_view kDisappearVertex;
extern const std::string_view kDisappearFragment;
extern const std::string_view kPieceVertex;
extern const std::string_view kPieceFragment;
extern const std::string_view kCardFragment;

}  // namespace pigmenta::PictureShaders
