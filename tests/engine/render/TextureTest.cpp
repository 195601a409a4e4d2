// Textures from PNG bytes: a render-texture read-back encoded and decoded again keeps its
// pixels and their orientation; bytes that are not an image are refused.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace pigmenta {
namespace {

using testing::RenderTest;

TEST_F(RenderTest, PngBytesDecodeIntoAnUprightTexture) {
  // Top row red, bottom row blue, encoded as a PNG, decoded, drawn as a sprite.
  PixelImage image{2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}};
  const std::vector<uint8_t> png = EncodePng(image);
  auto texture = Texture::FromPng(png, "rows.png", {TextureFilter::Point});
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  MakeCamera(true, {0, 0, 0, 1});
  auto* sprite = world->CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  sprite->SpriteAsset = Sprite::Create(texture, "rows", 0.2f);  // 10 x 10 units
  const PixelImage frame = RenderFrame();
  EXPECT_EQ(PixelAt(frame, kWidth / 2, kHeight / 2 - 10), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, kWidth / 2, kHeight / 2 + 10), (Color32{0, 0, 255, 255}));
}

TEST_F(RenderTest, BadImageBytesAreRefused) {
  LogCapture capture;
  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::FromPng(junk, "junk.png"), nullptr);
  EXPECT_TRUE(capture.Contains("[ERROR] the image junk.png does not decode"));
  const std::vector<uint8_t> tooFew(7, 0);
  EXPECT_EQ(Texture::FromPixels(2, 2, tooFew, "short"), nullptr);
  EXPECT_TRUE(capture.Contains("the texture short has 7 bytes for 2x2 pixels"));
  EXPECT_EQ(RenderTexture::Create(0, 10), nullptr);
  EXPECT_TRUE(EncodePng(PixelImage{}).empty());
}

}  // namespace
}  // namespace pigmenta
