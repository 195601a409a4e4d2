#pragma once
// The picture's shaders and shared materials, under the names picture templates use:
//   "PolyArtAppear"      the build-up: triangles fly in from "_OriginX/_OriginY", turning
//   "PolyArtWave"        a ripple from the wave origin that settles the artwork into its tint
//   "PolyArtBackground"  the artwork during play, dimmed into "_TintColor"; "_Hatch" 1 lays
//                        the pattern assist's diagonal hatch over it (the wave's too)
//   "PolyArtDisappear"   the leave animation: triangles shrink and fall away
//   "PolyPiece"          full colour, with the shine sweep "_Frequency"/"_BlinkColor"/"_StartTime"
//   "PolyBackground"     the card behind the picture, faded by "_TransparencyCoeff"
//   "CameraGradient"     the camera's background quad ("_TopColor", "_BottomColor")
//   "UIBackGradient"     the interface gradient ("_Color1", "_Color2", "_VerticalOrRadial")
// Every "_StartTime" is the time since scene load when the phase began (pg_Time.x runs on
// the same clock). Register them before the first picture template is read.

#include <span>
#include <string_view>

namespace pigmenta {

class RenderSystem;

namespace PictureMaterials {

/// Shader names in the shader library, one per picture material above ("Pigmenta/ArtAppear", ...).
std::span<const std::string_view> ShaderNames();
/// Material names as templates refer to them, in the order of the list above.
std::span<const std::string_view> MaterialNames();

/// Compiles the picture shaders into the render system's shader library and registers the
/// materials (keeping any already registered under a name). False, with the compile error
/// lines, when a shader does not build; the materials that did build are registered.
bool Register(RenderSystem& render);

}  // namespace PictureMaterials
}  // namespace pigmenta
