// Renders known scenes headless and checks exact pixels.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"

namespace pigmenta {
namespace {

using testing::RenderTest;

constexpr Color32 kRed{255, 0, 0, 255};
// Expected wherever no geometry lands: MakeCamera's cameras clear to this colour unless the test
// passes another.
constexpr Color32 kBlue{0, 0, 255, 255};

// All three corners get the same colour, so interpolation cannot change it and pixels can be
// compared exactly.
std::shared_ptr<Mesh> Triangle(Color color, Vec3 a, Vec3 b, Vec3 c) {
  auto mesh = std::make_shared<Mesh>("triangle");
  mesh->SetPositions({a, b, c});
  const Color colors[3] = {color, color, color};
  mesh->SetColors(colors);
  mesh->SetIndices({0, 1, 2});
  return mesh;
}

// The filter holds the mesh and the renderer on the same object draws it. No material is set, so
// the renderer falls back to its default. The name must be read before the mesh is moved into the
// filter, since the pointer is empty afterwards.
MeshRenderer* AddMesh(World& world, std::shared_ptr<Mesh> mesh, Vec3 position = {0, 0, 0}) {
  GameObject* object = world.CreateObject(mesh->Name());
  object->GetTransform().SetPosition(position);
  object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  return object->AddComponent<MeshRenderer>();
}

struct ProjectionCase {
  const char* name;
  bool orthographic;
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.name; }

class RedTriangleOnBlue : public RenderTest, public ::testing::WithParamInterface<ProjectionCase> {};

// A triangle covering the lower-left half of the screen region (-2..2 in world units).
TEST_P(RedTriangleOnBlue, InsideIsRedAndOutsideIsBlue) {
  MakeCamera(GetParam().orthographic);
  // The long edge is the line x + y = 0. The probe at (-1, -1) is on the red side of it and the
  // one at (1, 1) on the blue side, well away from the edge, so rounding to a pixel cannot change
  // the result.
  AddMesh(*world, Triangle({1, 0, 0, 1}, {-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}));
  const PixelImage image = RenderFrame();
  ASSERT_EQ(image.width, kWidth);
  // Centre of the lower-left part of the triangle (world (-1, -1)) and far corners.
  Camera* camera = Camera::Main(*world);
  const Vec3 inside = camera->WorldToScreenPoint({-1.0f, -1.0f, 0.0f});
  const Vec3 outside = camera->WorldToScreenPoint({1.0f, 1.0f, 0.0f});
  // Screen y counts up from the bottom while image rows count down from the top, hence kHeight - 1
  // - y: screen y 0 is row kHeight - 1.
  EXPECT_EQ(PixelAt(image, int(inside.x), kHeight - 1 - int(inside.y)), kRed);
  EXPECT_EQ(PixelAt(image, int(outside.x), kHeight - 1 - int(outside.y)), kBlue);
  EXPECT_EQ(PixelAt(image, 0, 0), kBlue);
  EXPECT_EQ(PixelAt(image, kWidth - 1, kHeight - 1), kBlue);
  EXPECT_EQ(render->Stats().drawCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Projections, RedTriangleOnBlue,
                         ::testing::Values(ProjectionCase{"Perspective", false}, ProjectionCase{"Orthographic", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderTest, ScreenUpIsWorldUpAndRightIsRight) {
  // A triangle only in the upper-right quadrant must appear in the upper-right of the image
  // (rows top to bottom): a flipped axis would move it.
  MakeCamera(true);
  AddMesh(*world, Triangle({1, 0, 0, 1}, {1, 1, 0}, {4, 1, 0}, {1, 4, 0}));
  const PixelImage image = RenderFrame();
  // Offsets are in pixels from the centre, and a smaller row is higher up. The first probe must
  // fall inside x >= 1, y >= 1, x + y <= 5 in world units, so a change of frame size or camera
  // extent may need new offsets.
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  EXPECT_EQ(PixelAt(image, cx + 10, cy - 12), kRed);   // right and up
  // Mirroring x would bring the red here, and mirroring y would bring it to the next probe.
  EXPECT_EQ(PixelAt(image, cx - 10, cy - 12), kBlue);  // left and up
  EXPECT_EQ(PixelAt(image, cx + 10, cy + 12), kBlue);  // right and down
}

TEST_F(RenderTest, SortingOrderDecidesWhichOverlapShows) {
  MakeCamera(true);
  MeshRenderer* green = AddMesh(*world, Triangle({0, 1, 0, 1}, {-4, -4, 0}, {4, -4, 0}, {0, 4, 0}));
  MeshRenderer* red = AddMesh(*world, Triangle({1, 0, 0, 1}, {-4, -4, 0}, {4, -4, 0}, {0, 4, 0}));
  // Both triangles have the same corners and depth, so the sorting order alone decides. Green was
  // added first yet must show with 2 against 1, then lose with 0 against 1.
  green->SetSortingOrder(2);
  red->SetSortingOrder(1);
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), (Color32{0, 255, 0, 255}));
  green->SetSortingOrder(0);
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), kRed);
}

TEST_F(RenderTest, CullingMaskHidesOtherLayers) {
  Camera* camera = MakeCamera(true);
  MeshRenderer* mesh = AddMesh(*world, Triangle({1, 0, 0, 1}, {-4, -4, 0}, {4, -4, 0}, {0, 4, 0}));
  mesh->GetGameObject().SetLayer(5);
  // Bit n of the mask stands for layer n, so this mask admits all layers but 5 and the one below
  // admits layer 5 alone.
  camera->CullingMask = ~(1u << 5);
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), kBlue);
  camera->CullingMask = 1u << 5;
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), kRed);
}

TEST_F(RenderTest, MaterialColorTintsVertexColors) {
  MakeCamera(true);
  MeshRenderer* mesh = AddMesh(*world, Triangle({1, 1, 1, 1}, {-4, -4, 0}, {4, -4, 0}, {0, 4, 0}));
  auto material = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"), "tint");
  // The tint multiplies the vertex colour. White vertices leave it unchanged: (1, 1, 1) * (0, 1,
  // 0) is pure green.
  material->SetColor("_Color", {0, 1, 0, 1});
  mesh->SetSharedMaterial(material);
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderTest, WithoutCameraTheFrameIsTheEmptyColor) {
  // No camera is made, so nothing clears to blue or draws the mesh, and the whole frame takes this
  // colour with no draw call.
  render->SetEmptyFrameColor({0, 1, 0, 1});
  AddMesh(*world, Triangle({1, 0, 0, 1}, {-4, -4, 0}, {4, -4, 0}, {0, 4, 0}));
  EXPECT_EQ(PixelAt(RenderFrame(), kWidth / 2, kHeight / 2), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(render->Stats().drawCalls, 0);
}

TEST_F(RenderTest, LargeMeshDrawsOnItsOwnWithItsTransform) {
  // More vertices than a batch takes: drawn with the object's matrix instead.
  auto mesh = std::make_shared<Mesh>("grid");
  std::vector<Vec3> points;
  std::vector<uint32_t> indices;
  // Running to the limit plus 3 always passes it. With a limit of 300, i goes from 0 to 300,
  // giving 101 triangles and 303 vertices. The triangles coincide, so the picture is that of one.
  for (int i = 0; i < MeshRenderer::kMaxBatchedVertices + 3; i += 3) {
    points.insert(points.end(), {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}});
    indices.insert(indices.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
  }
  mesh->SetPositions(points);
  mesh->SetIndices(indices);
  MakeCamera(true);
  // Moved by (2, 2), the triangle spans (1, 1), (3, 1), (1, 3), which holds the probe at (1.5,
  // 1.5). Unmoved it would cover the second probe near (-0.3, -0.3), so a lost transform fails
  // both checks.
  MeshRenderer* renderer = AddMesh(*world, mesh, {2, 2, 0});
  const PixelImage image = RenderFrame();
  const Vec3 inside = Camera::Main(*world)->WorldToScreenPoint({1.5f, 1.5f, 0});
  EXPECT_EQ(PixelAt(image, int(inside.x), kHeight - 1 - int(inside.y)), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(image, kWidth / 2 - 2, kHeight / 2 + 2), kBlue);  // world (-0.3, -0.3): not moved there
  // Batched drawing could give the same picture, so the empty batch slot is what shows that the
  // mesh was drawn by itself.
  EXPECT_EQ(renderer->Slots().batch, nullptr);
}

TEST_F(RenderTest, CameraIntoMultisampledTargetReadsBackResolved) {
  Camera* camera = MakeCamera(true);
  camera->TargetTexture = RenderTexture::Create(32, 32, 24, 8);
  ASSERT_NE(camera->TargetTexture, nullptr);
  AddMesh(*world, Triangle({1, 0, 0, 1}, {-5, -5, 0}, {5, -5, 0}, {-5, 5, 0}));
  world->Frame(0.02);
  const PixelImage image = camera->TargetTexture->ReadPixels();
  ASSERT_EQ(image.width, 32);
  // Rows top to bottom: the triangle holds the lower-left corner, not the upper-right.
  EXPECT_EQ(PixelAt(image, 2, 29), kRed);
  EXPECT_EQ(PixelAt(image, 29, 2), kBlue);
  // Only more than one sample is required, not the exact count.
  EXPECT_GT(camera->TargetTexture->Samples(), 1);
  const std::vector<uint8_t> png = EncodePng(image, false);
  // A PNG opens with an eight-byte signature whose second byte is 'P'. The assertion also keeps
  // the index below in range.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
}

}  // namespace
}  // namespace pigmenta

namespace pigmenta {
namespace {

TEST_F(RenderTest, SecondCameraDrawsItsLayersOverTheFirst) {
  Camera* main = MakeCamera(true);
  main->CullingMask = ~(1u << 3);
  Camera* overlay = MakeCamera(true);
  overlay->GetGameObject().SetTag("Untagged");
  // The higher Depth makes this camera draw after the first one.
  overlay->Depth = 1.0f;
  // Keeps the colours the first camera drew. Clearing colour as well would wipe out the red
  // checked below.
  overlay->ClearFlags = CameraClearFlags::DepthOnly;
  overlay->CullingMask = 1u << 3;
  AddMesh(*world, Triangle({1, 0, 0, 1}, {-5, -5, 0}, {5, -5, 0}, {0, 5, 0}));
  MeshRenderer* top = AddMesh(*world, Triangle({0, 1, 0, 1}, {-1, -1, 0}, {1, -1, 0}, {0, 1, 0}));
  top->GetGameObject().SetLayer(3);
  top->SetSortingOrder(-10);  // sorting orders only apply within one camera
  const PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAt(image, kWidth / 2, kHeight / 2), (Color32{0, 255, 0, 255}));
  // Twenty rows down is below the green triangle's base at y = -1 but still inside the red one.
  EXPECT_EQ(PixelAt(image, kWidth / 2, kHeight / 2 + 20), kRed);
  EXPECT_EQ(render->Stats().cameras, 2);
}

TEST_F(RenderTest, DisabledCameraRendersIntoItsTargetWhenAsked) {
  // The share screenshot: a camera used only on demand, read back from its target.
  MakeCamera(true);
  Camera* shot = MakeCamera(true, {0, 1, 0, 1});
  shot->GetGameObject().SetTag("Untagged");
  shot->TargetTexture = RenderTexture::Create(16, 16, 24, 8);
  // Disabling takes the camera out of the frame, which therefore counts one camera, but an
  // explicit Render still works.
  shot->SetEnabled(false);
  RenderFrame();
  EXPECT_EQ(render->Stats().cameras, 1);
  shot->Render();
  // The scene has no meshes, so green can only be this camera's own clear colour; the main camera
  // clears to blue.
  EXPECT_EQ(PixelAt(shot->TargetTexture->ReadPixels(), 8, 8), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace pigmenta
