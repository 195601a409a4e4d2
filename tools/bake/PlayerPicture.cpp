/*
 * Turns a file or its bytes into a decoded picture, or into a refusal with a reason.
 * ReadPlayerPicture tests the path and the file size, then hands the bytes to CheckPlayerPicture,
 * which settles the format and the dimensions before it decodes anything and measures the colours.
 * The order matters: each check guards the costlier step after it, and the first failure returns
 * through Refuse. SVG text is scanned for references as plain text, by string searches, before
 * SvgSize or RasterizeSvg receives it.
 */
#include "PlayerPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "BakeFiles.h"

namespace pigmenta::bake {
namespace {

// The view's length is counted up to the first NUL; the signature holds none, so all 8 bytes are
// compared.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// Pixels at or above this alpha are the picture; the rest is its transparent surround.
constexpr float kOpaqueAlpha = 0.5f;

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// tolower is undefined for negative char values, which bytes above 127 can be.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// An empty or blank value names nothing and counts as internal. "#a" and " DATA:image/png" pass
// too; "photo.png" does not.
bool IsInternal(std::string_view reference) {
  reference = TrimLeft(reference);
  return reference.empty() || reference.front() == '#' || StartsWithNoCase(reference, "data:");
}

bool LooksLikeSvg(std::string_view text) {
  // A NUL byte means binary data or UTF-16 text, in which the byte searches for ASCII words used
  // here and in FindExternalReference would not match.
  if (text.find('\0') != std::string_view::npos) return false;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = TrimLeft(text);
  // "<svg" may stand anywhere, because an XML declaration or comments can come before it. This is
  // only a cheap filter; SvgSize decides whether the document is usable.
  return text.starts_with("<") && text.find("<svg") != std::string_view::npos;
}

// The value of each `name="..."` attribute (any prefix: "xlink:href"), in order.
template <typename Visit>
bool ForEachAttribute(std::string_view text, std::string_view name, Visit visit) {
  // Returns false as soon as `visit` does. The search moves on by one character after each hit,
  // not past the value, so a name inside another attribute's value is looked at as well.
  for (size_t at = text.find(name); at != std::string_view::npos; at = text.find(name, at + 1)) {
    const char before = at > 0 ? text[at - 1] : ' ';
    // The name must start a word or follow a namespace prefix: "xlink:href" is taken, while
    // "data-src" is skipped when looking for "src".
    if (!std::isspace(static_cast<unsigned char>(before)) && before != ':') continue;
    size_t i = at + name.size();
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
    const size_t end = text.find(text[i], i + 1);
    // With no closing quote the rest of the text is the value, so an unterminated reference is
    // still checked.
    if (end == std::string_view::npos) return visit(text.substr(i + 1));
    if (!visit(text.substr(i + 1, end - i - 1))) return false;
  }
  return true;
}

// Each CSS `url(...)` value, quotes removed.
template <typename Visit>
bool ForEachUrl(std::string_view text, Visit visit) {
  for (size_t at = text.find("url("); at != std::string_view::npos; at = text.find("url(", at + 1)) {
    size_t i = at + 4;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) ++i;
    // Stops at a quote or the bracket, whichever comes first: url("a.png") and url(a.png) both
    // give a.png. Without either, the rest of the text is the value.
    const size_t end = text.find_first_of("\"')", i);
    if (!visit(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i))) return false;
  }
  return true;
}

// Starts from a fresh PlayerPicture, so a refusal carries only the problem and its detail; a
// format or size found earlier is dropped.
PlayerPicture Refuse(PictureProblem problem, std::string detail) {
  PlayerPicture picture;
  picture.problem = problem;
  picture.detail = std::move(detail);
  return picture;
}

// The spread of the opaque pixels' colours: the largest standard deviation of a channel.
// Nothing opaque at all gives -1.
float ColourSpread(const PixelImage& image) {
  double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
  size_t count = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const float a = image.rgba[i + 3];
    if (a < kOpaqueAlpha) continue;
    for (int c = 0; c < 3; ++c) {
      // The channels are premultiplied, so dividing by alpha restores the real colour; otherwise
      // soft edges would count as colour changes. Pixels below kOpaqueAlpha were skipped, so `a`
      // is never zero here.
      const double v = image.rgba[i + c] / a;
      sum[c] += v;
      squares[c] += v * v;
    }
    ++count;
  }
  if (count == 0) return -1.0f;
  double spread = 0.0;
  for (int c = 0; c < 3; ++c) {
    const double mean = sum[c] / static_cast<double>(count);
    // Variance as mean of squares minus squared mean. Half the pixels at 0 and half at 1 give 0.5
    // - 0.25 = 0.25, a spread of 0.5. Rounding can push a flat channel slightly below zero, hence
    // the inner max before the root.
    spread = std::max(spread, std::sqrt(std::max(0.0, squares[c] / static_cast<double>(count) - mean * mean)));
  }
  return static_cast<float>(spread);
}

}  // namespace

const char* PictureProblemName(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::None: return "none";
    case PictureProblem::Unreadable: return "unreadable";
    case PictureProblem::FileTooLarge: return "file_too_large";
    case PictureProblem::NotAnImage: return "not_an_image";
    case PictureProblem::TooSmall: return "too_small";
    case PictureProblem::TooLarge: return "too_large";
    case PictureProblem::ExternalReference: return "external_reference";
    case PictureProblem::NoContrast: return "no_contrast";
  }
  return "unknown";
}

std::string FindExternalReference(const std::string& svgText) {
  const std::string_view text(svgText);
  std::string found;
  auto check = [&found](std::string_view value) {
    if (IsInternal(value)) return true;
    found = std::string(value.substr(0, 200));
    return false;
  };
  // An entity declared with SYSTEM or PUBLIC names a file or address the XML parser would read.
  for (size_t at = text.find("<!ENTITY"); at != std::string_view::npos; at = text.find("<!ENTITY", at + 1)) {
    // Without a '>' the length becomes huge and substr cuts it at the end of the text, so an
    // unfinished declaration is examined too.
    const std::string_view declaration = text.substr(at, text.find('>', at) - at);
    if (declaration.find("SYSTEM") != std::string_view::npos || declaration.find("PUBLIC") != std::string_view::npos)
      return std::string(declaration.substr(0, 200));
  }
  if (const size_t at = text.find("@import"); at != std::string_view::npos) return std::string(text.substr(at, 60));
  if (!ForEachAttribute(text, "href", check) || !ForEachAttribute(text, "src", check) || !ForEachUrl(text, check))
    return found.empty() ? std::string("(empty reference)") : found;
  return {};
}

PlayerPicture CheckPlayerPicture(const std::string& bytes, const std::string& label, const PictureLimits& limits) {
  // Repeated here for callers that bring their own bytes. The shift turns bytes into whole MB for
  // the message: 52428800 >> 20 is 50.
  if (bytes.size() > limits.maxBytes)
    return Refuse(PictureProblem::FileTooLarge, fmt::format("{0} is larger than {1} MB", label, limits.maxBytes >> 20));
  PlayerPicture picture;
  const std::string_view head(bytes);
  if (head.starts_with(kPngSignature) || head.starts_with("\xFF\xD8\xFF")) {
    picture.format = head.starts_with(kPngSignature) ? "PNG" : "JPEG";
    // The header alone gives the size, so an image with huge dimensions is refused below before
    // memory is spent on its pixels.
    const std::optional<RasterSize> size = PeekRasterSize(bytes);
    if (!size) return Refuse(PictureProblem::NotAnImage, fmt::format("{0} is a damaged {1} file", label, picture.format));
    picture.width = size->width;
    picture.height = size->height;
  } else if (LooksLikeSvg(head)) {
    picture.format = "SVG";
    // Must stay ahead of SvgSize, the first call that interprets the document.
    if (const std::string reference = FindExternalReference(bytes); !reference.empty())
      return Refuse(PictureProblem::ExternalReference,
                    fmt::format("{0} refers to something outside the file ({1}); only self-contained SVG can be used",
                                label, reference));
    const std::optional<RasterSize> size = SvgSize(bytes);
    if (!size) return Refuse(PictureProblem::NotAnImage, fmt::format("{0} is not a usable SVG document", label));
    picture.width = size->width;
    picture.height = size->height;
  } else {
    return Refuse(PictureProblem::NotAnImage, fmt::format("{0} is not a PNG, JPEG or SVG picture", label));
  }

  // Both sides are held to both limits through the shorter and the longer one. With the defaults
  // 64x8000 passes, 63x500 is too small, and 10x9000 is reported as too small because that test
  // comes first.
  const int shorter = std::min(picture.width, picture.height), longer = std::max(picture.width, picture.height);
  if (shorter < limits.minSide)
    return Refuse(PictureProblem::TooSmall, fmt::format("{0} is {1}x{2} pixels; each side needs at least {3}", label,
                                                        picture.width, picture.height, limits.minSide));
  if (longer > limits.maxSide)
    return Refuse(PictureProblem::TooLarge, fmt::format("{0} is {1}x{2} pixels; no side may exceed {3}", label,
                                                        picture.width, picture.height, limits.maxSide));

  std::optional<PixelImage> image = picture.format == "SVG" ? RasterizeSvg(bytes, limits.raster, label)
                                                            : DecodeRasterScaled(bytes, limits.raster, label);
  if (!image) return Refuse(PictureProblem::NotAnImage, fmt::format("{0} does not decode", label));
  const float spread = ColourSpread(*image);
  // The -1 for "nothing opaque" must be tested first: it is also below minColourSpread and would
  // otherwise be reported as a flat colour.
  if (spread < 0.0f) return Refuse(PictureProblem::NoContrast, fmt::format("{0} is fully transparent", label));
  if (spread < limits.minColourSpread)
    return Refuse(PictureProblem::NoContrast,
                  fmt::format("{0} is almost one flat colour; its pieces could not be told apart", label));
  picture.image = std::move(*image);
  return picture;
}

PlayerPicture ReadPlayerPicture(const std::string& path, const PictureLimits& limits) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code overloads report failure without throwing. Requiring a regular file keeps out
  // directories, and also pipes and devices, whose reads may block or never end.
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::is_regular_file(status))
    return Refuse(PictureProblem::Unreadable, fmt::format("{0} is not a file that can be read", path));
  const uintmax_t size = fs::file_size(path, error);
  if (error) return Refuse(PictureProblem::Unreadable, fmt::format("{0} cannot be read", path));
  // Checked before ReadWholeFile so that an oversized file is never loaded into memory.
  if (size > limits.maxBytes)
    return Refuse(PictureProblem::FileTooLarge, fmt::format("{0} is larger than {1} MB", path, limits.maxBytes >> 20));
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return Refuse(PictureProblem::Unreadable, fmt::format("{0} cannot be read", path));
  return CheckPlayerPicture(*bytes, path, limits);
}

}  // namespace pigmenta::bake
