// MeshImage: a mesh's triangles as UI geometry, tinted, rebuilt only when something changed,
// and nothing (with one warning) for a mesh the UI's 16-bit indices cannot hold.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/World.h"
#include "engine/ui/MeshImage.h"

namespace pigmenta {
namespace {

std::shared_ptr<Mesh> Triangle() {
  auto mesh = std::make_shared<Mesh>("tri");
  mesh->SetPositions({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 3.0f}});
  mesh->SetColors32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}});
  mesh->SetIndices({0, 1, 2});
  return mesh;
}

TEST(MeshImageTest, TrianglesKeepTheirPlaceAndColourTimesTheTint) {
  World world;
  auto* image = world.CreateObject("thumb")->AddComponent<MeshImage>();
  image->MeshAsset = Triangle();
  const UIMesh& mesh = image->BuildMesh({1.0f, 1.0f, 1.0f, 0.5f});
  ASSERT_EQ(mesh.vertices.size(), 3u);
  EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(mesh.vertices[2].position, Vec2(0.0f, 0.5f));  // z dropped
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.r, 1.0f);
  EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f);
  EXPECT_NEAR(mesh.vertices[2].color.a, 0.25f, 0.01f);
  // The same mesh and tint give the kept geometry; a changed mesh is read again.
  EXPECT_EQ(&image->BuildMesh({1.0f, 1.0f, 1.0f, 0.5f}), &mesh);
  image->MeshAsset->SetIndices({0, 2, 1});
  EXPECT_EQ(image->BuildMesh({1.0f, 1.0f, 1.0f, 0.5f}).indices, (std::vector<uint16_t>{0, 2, 1}));
}

TEST(MeshImageTest, AMeshTooBigForTheUIDrawsNothingWithOneWarning) {
  World world;
  auto* image = world.CreateObject("big")->AddComponent<MeshImage>();
  auto mesh = std::make_shared<Mesh>("big");
  mesh->SetPositions(std::vector<Vec3>(70000, Vec3(0.0f)));
  mesh->SetIndices({0, 1, 69999});
  image->MeshAsset = mesh;
  LogCapture log;
  EXPECT_TRUE(image->BuildMesh(Color::White()).indices.empty());
  mesh->SetIndices({0, 2, 69999});
  EXPECT_TRUE(image->BuildMesh(Color::White()).indices.empty());
  EXPECT_EQ(log.Count("too many vertices"), 1);
  image->MeshAsset = nullptr;
  EXPECT_TRUE(image->BuildMesh(Color::White()).vertices.empty());
}

}  // namespace
}  // namespace pigmenta
