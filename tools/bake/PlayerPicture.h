#pragma once
// PlayerPicture: a picture a player brings to be baked into a level (PNG, JPEG or SVG), read
// with the checks a file from outside needs. The format comes from the bytes, never from the
// file name; sizes are checked from the header before any pixel is decoded; an SVG that refers
// to anything outside itself (a linked image, a stylesheet, an external entity) is refused
// before it is parsed, and is rendered without a base location, so nothing outside the file
// is ever read or fetched. A picture that passes is held at the baker's raster size.

#include <cstdint>
#include <string>

#include "Image.h"

namespace pigmenta::bake {

/// Why a picture was refused; None when it can be baked.
enum class PictureProblem {
  None,
  Unreadable,         // missing, not a regular file, or cannot be read
  FileTooLarge,       // more bytes than the limit
  NotAnImage,         // not PNG, JPEG or SVG, or it does not decode
  TooSmall,           // a side below the limit
  TooLarge,           // a side above the limit
  ExternalReference,  // an SVG that refers outside itself
  NoContrast,         // nothing opaque, or too little change in colour to see pieces break
};

/// "not_an_image", ... (stable words for log lines and tests).
const char* PictureProblemName(PictureProblem problem);

struct PictureLimits {
  int minSide = 64;                              // pixels
  int maxSide = 8000;                            // pixels
  uint64_t maxBytes = 50ull * 1024 * 1024;       // file size
  int raster = 1024;                             // longer side the picture is analysed at
  float minColourSpread = 0.03f;                 // standard deviation of a channel, 0..1
};

struct PlayerPicture {
  PictureProblem problem = PictureProblem::None;
  /// What was wrong, in English, for the console and the log.
  std::string detail;
  /// "PNG", "JPEG" or "SVG".
  std::string format;
  /// The picture's own size in pixels.
  int width = 0;
  int height = 0;
  /// Premultiplied, longer side at most `raster`; empty when refused.
  PixelImage image;

  bool Ok() const { return problem == PictureProblem::None; }
};

/// Reads and checks the file. Only the decoders log (why pixels did not decode); the caller
/// tells the player what went wrong, from `problem`.
PlayerPicture ReadPlayerPicture(const std::string& path, const PictureLimits& limits = {});

/// The same checks on bytes already read (`label` names them in the detail).
PlayerPicture CheckPlayerPicture(const std::string& bytes, const std::string& label, const PictureLimits& limits = {});

/// The first reference of an SVG text to anything outside it ("photo.png", "http://..."), or
/// an empty string when it refers only to itself ("#id") and to inline "data:" values.
std::string FindExternalReference(const std::string& svgText);

}  // namespace pigmenta::bake
