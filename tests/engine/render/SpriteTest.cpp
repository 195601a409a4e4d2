// Sprites: the 9-slice vertex layout, flips, and a drawn sprite the right way up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace pigmenta {
namespace {

// Checks the geometry built for sprites and then the pixels and draw calls they produce. Most
// tests change the shared panel sprite or pass a SpriteShape, run it through Build and compare
// grid lines picked out by Column; these need no frame. The last two add SpriteRenderers to the
// world and render. SetUp makes a new sprite for every test, so a test may change its pivot
// without affecting the others.
class SpriteTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the texture below needs the window's GL context.
    RenderTest::SetUp();
    // 100 x 50 pixels, 10-pixel borders, 100 pixels per unit: borders are 0.1 units.
    const std::vector<uint8_t> pixels(100 * 50 * 4, 255);
    sprite = Sprite::Create(Texture::FromPixels(100, 50, pixels, "panel"), "panel", 100.0f, {0.5f, 0.5f},
                            {10, 10, 10, 10});
  }
  // TearDown calls this once the world and its renderers are gone, while the window still exists.
  void ReleaseGl() override { sprite.reset(); }

  struct Built {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
  };
  Built Build(const SpriteShape& shape) const {
    Built b;
    BuildSpriteGeometry(*sprite, shape, 0, b.vertices, b.indices);
    return b;
  }
  // Reads the grid lines along one axis. Vertices are stored row by row, count to a row, so x
  // values come from the first row (0, 1, 2, 3) and y values from the first column (0, 4, 8, 12
  // when count is 4). The count must be the grid's side: 4 for sliced, 2 for simple.
  static std::vector<float> Column(const Built& b, int count, bool x) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
      const Vertex& v = b.vertices[static_cast<size_t>(x ? i : i * count)];
      values.push_back(x ? v.position.x : v.position.y);
    }
    return values;
  }

  std::shared_ptr<Sprite> sprite;
};

MATCHER_P(FloatsNear, expected, "") {
  // Comparing sizes first keeps the loop from reading past the end of the expected list.
  if (arg.size() != expected.size()) return false;
  for (size_t i = 0; i < arg.size(); ++i) {
    if (std::fabs(arg[i] - expected[i]) > 1e-5f) return false;
  }
  return true;
}

TEST_F(SpriteTest, SlicedSpriteIsAFourByFourGridWithBordersKept) {
  const Built b = Build({SpriteDrawMode::Sliced, {2.0f, 1.0f}, false, false, {}});
  ASSERT_EQ(b.vertices.size(), 16u);
  // A 4 x 4 grid has 9 cells, each of two triangles: 9 * 6 = 54 indices.
  EXPECT_EQ(b.indices.size(), 54u);
  EXPECT_THAT(Column(b, 4, true), FloatsNear(std::vector<float>{-1.0f, -0.9f, 0.9f, 1.0f}));
  EXPECT_THAT(Column(b, 4, false), FloatsNear(std::vector<float>{-0.5f, -0.4f, 0.4f, 0.5f}));
  // Texture coordinates keep the border pixels: 10 of 100 across, 10 of 50 up.
  EXPECT_NEAR(b.vertices[1].uv0.x, 0.1f, 1e-6f);
  EXPECT_NEAR(b.vertices[2].uv0.x, 0.9f, 1e-6f);
  EXPECT_NEAR(b.vertices[4].uv0.y, 0.2f, 1e-6f);
  EXPECT_NEAR(b.vertices[15].uv0.x, 1.0f, 1e-6f);
  EXPECT_NEAR(b.vertices[15].uv0.y, 1.0f, 1e-6f);
  for (uint32_t index : b.indices) EXPECT_LT(index, 16u);
}

TEST_F(SpriteTest, BordersWiderThanTheDrawingShrinkInProportion) {
  const Built b = Build({SpriteDrawMode::Sliced, {0.1f, 1.0f}, false, false, {}});
  // Two borders of 0.1 need 0.2 units but only 0.1 is there, so each shrinks to 0.05. They meet at
  // 0 and the middle column has no width.
  EXPECT_THAT(Column(b, 4, true), FloatsNear(std::vector<float>{-0.05f, 0.0f, 0.0f, 0.05f}));
}

TEST_F(SpriteTest, SimpleSpriteIsOneQuadAtItsNaturalSizeAboutThePivot) {
  sprite->pivot = {0.0f, 1.0f};
  // Simple mode ignores the 7 x 7 size: 100 x 50 pixels at 100 per unit give 1 x 0.5. The pivot at
  // the top-left corner puts x in 0 to 1 and y in -0.5 to 0.
  const Built b = Build({SpriteDrawMode::Simple, {7.0f, 7.0f}, false, false, {}});
  ASSERT_EQ(b.vertices.size(), 4u);
  EXPECT_EQ(b.indices.size(), 6u);
  EXPECT_THAT(Column(b, 2, true), FloatsNear(std::vector<float>{0.0f, 1.0f}));
  EXPECT_THAT(Column(b, 2, false), FloatsNear(std::vector<float>{-0.5f, 0.0f}));
}

TEST_F(SpriteTest, FlipMirrorsAboutThePivot) {
  sprite->pivot = {0.25f, 0.5f};
  const Built b = Build({SpriteDrawMode::Sliced, {2.0f, 1.0f}, true, false, {}});
  // Unflipped, a pivot a quarter of the way along 2 units gives -0.5, -0.4, 1.4 and 1.5. The flip
  // negates each x but keeps the vertex order and the texture coordinates.
  EXPECT_THAT(Column(b, 4, true), FloatsNear(std::vector<float>{0.5f, 0.4f, -1.4f, -1.5f}));
  EXPECT_NEAR(b.vertices[0].uv0.x, 0.0f, 1e-6f);  // the left edge of the image now sits on the right
}

TEST_F(SpriteTest, DrawnSpriteKeepsTheImageUpright) {
  // 2 x 2 image, rows top to bottom: red green / blue white.
  const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // Point filtering keeps the four texels unblended, so exact colours can be compared.
  auto texture = Texture::FromPixels(2, 2, pixels, "quad", {TextureFilter::Point});
  MakeCamera(true, {0, 0, 0, 1});
  GameObject* object = world->CreateObject("Sprite");
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->SpriteAsset = Sprite::Create(texture, "quad", 0.25f);  // 8 x 8 units
  const PixelImage image = RenderFrame();
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  EXPECT_EQ(PixelAt(image, cx - 5, cy - 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, cx + 5, cy - 5), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(image, cx - 5, cy + 5), (Color32{0, 0, 255, 255}));
  renderer->Color = {1, 1, 1, 0.0f};
  // This spot shows the white texel when opaque, so black here can only be the camera's clear
  // colour.
  EXPECT_EQ(PixelAt(RenderFrame(), cx + 5, cy + 5), (Color32{0, 0, 0, 255}));  // fully faded
}

TEST_F(SpriteTest, NeighbouringSpritesOfOneTextureShareADrawCall) {
  MakeCamera(true);
  for (int i = 0; i < 5; ++i) {
    GameObject* object = world->CreateObject("Sprite");
    object->GetTransform().SetPosition({float(i) - 2.0f, 0, 0});
    object->AddComponent<SpriteRenderer>()->SpriteAsset = sprite;
  }
  RenderFrame();
  EXPECT_EQ(render->Stats().drawCalls, 1);
  // Five simple sprites of four vertices each, gathered into a single batch.
  EXPECT_EQ(render->Stats().dynamicVertices, 20);
}

}  // namespace
}  // namespace pigmenta
