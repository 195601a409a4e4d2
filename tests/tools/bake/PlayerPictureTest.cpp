// A player's picture is read only when it is safe and worth baking: each kind of bad file is
// refused with its own problem, the format comes from the bytes, and an SVG that refers to
// anything outside itself is refused before it is parsed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Image.h"
#include "PlayerPicture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pigmenta::bake {
namespace {

// A picture with some structure: stripes of colour over a soft gradient.
PixelImage Stripes(int w, int h) {
  PixelImage image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float* p = image.Pixel(x, y);
      // Bands eight pixels wide: x from 0 to 7 gives 0.2, 8 to 15 gives 0.9, then 0.2 again. The
      // strong steps keep the picture clear of the contrast check, so tests of size or format fail
      // on nothing else.
      p[0] = (x / 8) % 2 ? 0.9f : 0.2f;
      p[1] = static_cast<float>(y) / static_cast<float>(h);
      p[2] = 0.5f;
      p[3] = 1.0f;
    }
  return image;
}

// Colour is multiplied by alpha because PixelImage holds premultiplied values. With alpha 0 every
// channel becomes zero, which is the fully transparent case below.
PixelImage Flat(int w, int h, float alpha) {
  PixelImage image(w, h);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = 0.4f * alpha;
    image.rgba[i + 1] = 0.6f * alpha;
    image.rgba[i + 2] = 0.8f * alpha;
    image.rgba[i + 3] = alpha;
  }
  return image;
}

// Alpha is dropped, since JPEG has none, so this suits only opaque pictures such as Stripes.
std::string Jpeg(const PixelImage& image) {
  std::vector<unsigned char> rgb;
  for (size_t i = 0; i < image.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<unsigned char>(std::lround(image.rgba[i + c] * 255.0f)));
  std::string out;
  // The writer hands over its output in pieces, so the callback must append and not assign. It is
  // a plain function pointer that cannot capture, which is why the string travels through the
  // context argument.
  stbi_write_jpg_to_func([](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  }, &out, image.width, image.height, 3, rgb.data(), 90);
  return out;
}

// The yellow ground and blue circle give the picture contrast of its own, so whatever the body
// adds is the only reason it could be refused. The xlink prefix is declared here so that bodies
// using it stay well-formed.
std::string Svg(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
         "height=\"100\"><rect width=\"200\" height=\"100\" fill=\"#ffcc00\"/><circle cx=\"60\" cy=\"50\" r=\"30\" "
         "fill=\"#2255aa\"/>" + body + "</svg>";
}

TEST(PlayerPictureTest, PngJpegAndSvgAreReadAtTheRasterSize) {
  struct Case {
    const char* format;
    std::string bytes;
    int width, height;
  };
  for (const Case& c : std::vector<Case>{{"PNG", EncodePng(Stripes(1500, 300)), 1500, 300},
                                         {"JPEG", Jpeg(Stripes(200, 120)), 200, 120},
                                         {"SVG", Svg("<circle cx=\"150\" cy=\"50\" r=\"20\" fill=\"url(#g)\"/>"), 200, 100}}) {
    PictureLimits limits;
    limits.raster = 512;
    const PlayerPicture picture = CheckPlayerPicture(c.bytes, "test", limits);
    ASSERT_TRUE(picture.Ok()) << c.format << ": " << picture.detail;
    EXPECT_EQ(picture.format, c.format);
    // Width and height report the source's size, not that of the raster, so the PNG still says
    // 1500 by 300 after being shrunk to fit 512.
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    EXPECT_LE(std::max(picture.image.width, picture.image.height), 512) << c.format;
    // The aspect survives the downscale.
    EXPECT_NEAR(static_cast<double>(picture.image.width) / picture.image.height, static_cast<double>(c.width) / c.height, 0.05);
  }
}

TEST(PlayerPictureTest, EachBadPictureIsRefusedWithItsOwnProblem) {
  std::string damagedPng = EncodePng(Stripes(100, 100));
  // The PNG signature and header chunk take the first 33 bytes, so 40 leaves the size readable but
  // cuts off the pixel data. Recognising the header must not be enough to accept the file.
  damagedPng.resize(40);
  struct Case {
    const char* what;
    std::string bytes;
    PictureProblem problem;
  };
  // The sizes sit just past the limits. The 8001 by 64 picture must fail as too large, which also
  // shows that a height of 64 is not too small, while 63 is.
  for (const Case& c : std::vector<Case>{
           {"text", "just some words, no picture", PictureProblem::NotAnImage},
           {"a PNG cut short", damagedPng, PictureProblem::NotAnImage},
           {"a picture named .png but holding a GIF", "GIF89a\x01\x00\x01\x00", PictureProblem::NotAnImage},
           {"63 pixels high", EncodePng(Stripes(300, 63)), PictureProblem::TooSmall},
           {"8001 pixels wide", EncodePng(Stripes(8001, 64)), PictureProblem::TooLarge},
           {"an SVG wider than 8000", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"100\"/>",
            PictureProblem::TooLarge},
           {"an SVG without a size", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>",
            PictureProblem::NotAnImage},
           {"one flat colour", EncodePng(Flat(200, 200, 1.0f)), PictureProblem::NoContrast},
           {"fully transparent", EncodePng(Flat(200, 200, 0.0f)), PictureProblem::NoContrast},
       }) {
    const PlayerPicture picture = CheckPlayerPicture(c.bytes, "test");
    EXPECT_EQ(picture.problem, c.problem) << c.what << ": " << picture.detail;
    // A refused picture carries no pixels, even when the fault, such as missing contrast, can be
    // found only after decoding.
    EXPECT_TRUE(picture.image.Empty()) << c.what;
    EXPECT_FALSE(picture.detail.empty()) << c.what;
  }
}

TEST(PlayerPictureTest, AnSvgReferringOutsideItselfIsRefusedBeforeItIsRead) {
  // The bodies vary the spelling as well as the element: double and single quotes, spaces around
  // the equals sign, a prefixed attribute, a CSS url and a CSS import. A search for one exact form
  // would miss some of them.
  for (const std::string body : {
           "<image href=\"photo.png\" width=\"10\" height=\"10\"/>",
           "<image xlink:href='file:///etc/passwd' width=\"10\" height=\"10\"/>",
           "<use href = \"http://example.com/s.svg#a\"/>",
           "<rect width=\"9\" height=\"9\" style=\"fill: url('https://example.com/p.png')\"/>",
           "<style>@import 'other.css';</style>",
           "<image src=\"../x.png\"/>",
       }) {
    const PlayerPicture picture = CheckPlayerPicture(Svg(body), "test");
    EXPECT_EQ(picture.problem, PictureProblem::ExternalReference) << body;
  }
  // Here the outside reference is in the document type, ahead of the svg element, so looking only
  // at attributes and styles would not find it.
  const std::string entity =
      "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>" + Svg("<text>&secret;</text>");
  EXPECT_EQ(CheckPlayerPicture(entity, "test").problem, PictureProblem::ExternalReference);
  // References inside the file, and inline data, are the picture's own.
  EXPECT_EQ(FindExternalReference(Svg("<defs><linearGradient id=\"g\"/></defs><use href=\"#g\"/>"
                                      "<rect fill=\"url(#g)\" width=\"1\" height=\"1\"/>"
                                      "<image href=\"data:image/png;base64,AAAA\"/>")),
            "");
}

TEST(PlayerPictureTest, FilesAreCheckedBeforeTheyAreRead) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pigmenta-player-picture-test";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ReadPlayerPicture((folder / "missing.png").string()).problem, PictureProblem::Unreadable);
  // A folder exists but is not a file to read, so it gets the same problem as a missing path.
  EXPECT_EQ(ReadPlayerPicture(folder.string()).problem, PictureProblem::Unreadable);
  PictureLimits small;
  // The striped picture is valid under the default limits, and its PNG takes more than 1000 bytes,
  // so only this lowered limit can refuse it. The limit holds for bytes already in memory too.
  small.maxBytes = 1000;
  EXPECT_EQ(CheckPlayerPicture(EncodePng(Stripes(300, 300)), "test", small).problem, PictureProblem::FileTooLarge);
  // The checks above are EXPECT and not ASSERT, so a failed one still reaches this clean-up.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pigmenta::bake
