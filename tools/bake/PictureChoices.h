#pragma once
// PictureChoices: what a level definition would say, chosen from a player's picture itself,
// so an imported picture bakes into a level like the configured ones: how many pieces to cut
// it into, the backdrop's gradient, and its shells (ShellRule.h).

#include <string>

#include "Image.h"
#include "LevelDefinition.h"

namespace pigmenta::bake {

/// The most pieces an imported picture is cut into.
inline constexpr int kMostImportedPieces = 3000;
/// The fewest: below this a picture is over in a shot or two.
inline constexpr int kFewestImportedPieces = 120;

/// Pieces for a picture (premultiplied, at its raster size) whose own size is
/// `sourceWidth` x `sourceHeight` pixels. Detail (the share of the opaque area where the
/// colour changes) asks for more pieces, from 300 for flat art up to kMostImportedPieces for
/// a busy photo; a small source caps the count at one piece per 24 of its opaque pixels,
/// since finer pieces than its pixels show nothing new. Always within the two bounds above.
int ChoosePieceCount(const PixelImage& image, int sourceWidth, int sourceHeight);

struct GradientColours {
  std::string top;     // "#RRGGBB"
  std::string bottom;  // "#RRGGBB"
};

/// A light backdrop from the picture's own colours: the bottom a soft tint of its dominant hue
/// (opaque pixels, weighted by how saturated they are), the top a paler tint of the hue that
/// comes second, at least 40 degrees away (the dominant one again when there is none). A grey
/// picture gets a neutral, slightly cool grey.
GradientColours ChooseGradient(const PixelImage& image);

/// The definition an imported picture bakes with: `uid`, its piece count, shells and gradient,
/// the baker's default scale and raster, seeded from the uid. `label` names the picture.
LevelDefinition ImportedDefinition(const std::string& uid, const PixelImage& image, int sourceWidth,
                                   int sourceHeight, const std::string& label);

}  // namespace pigmenta::bake
