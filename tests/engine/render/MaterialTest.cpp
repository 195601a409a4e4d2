// Materials: properties and defaults, renderer copies that never leak into the shared
// material, the registry, and shader build errors.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

namespace pigmenta {
namespace {

class MaterialTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    // The base must be set up first, because the next line already uses render.
    RenderTest::SetUp();
    shared = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"), "Shared");
    shared->SetColor("_Color", {1, 0, 0, 1});
  }

  // The position is built into the vertices and the object stays at the origin: x = 2 gives a quad
  // from 1 to 3. It has no vertex colours and counts as white, so the material's colour shows
  // unchanged.
  MeshRenderer* AddQuad(float x) {
    auto mesh = std::make_shared<Mesh>("quad");
    mesh->SetPositions({{x - 1, -1, 0}, {x + 1, -1, 0}, {x + 1, 1, 0}, {x - 1, 1, 0}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    GameObject* object = world->CreateObject("quad");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    return renderer;
  }

  // Being a member, the material would otherwise live until the fixture is destroyed, which gtest
  // does after TearDown.
  void ReleaseGl() override { shared.reset(); }

  // Needs a main camera, so MakeCamera has to run first.
  Color32 PixelAtWorld(const PixelImage& image, Vec3 p) {
    const Vec3 s = Camera::Main(*world)->WorldToScreenPoint(p);
    return PixelAt(image, int(s.x), kHeight - 1 - int(s.y));
  }

  std::shared_ptr<Material> shared;
};

TEST_F(MaterialTest, RendererCopyLeavesSharedMaterialAndOtherRenderersAlone) {
  MakeCamera(true);
  MeshRenderer* left = AddQuad(-2);
  MeshRenderer* right = AddQuad(2);
  RenderFrame();
  EXPECT_EQ(render->Stats().drawCalls, 1);  // one shared batch

  // The first GetMaterial call copies the shared material and gives the copy to this renderer
  // alone; later calls return that copy. SharedMaterial, used on the left quad below, reads
  // without copying.
  std::shared_ptr<Material> own = right->GetMaterial();
  own->SetColor("_Color", {0, 1, 0, 1});
  EXPECT_NE(own, shared);
  EXPECT_EQ(right->GetMaterial(), own);  // made once
  EXPECT_EQ(shared->GetColor("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(left->SharedMaterial(), shared);

  const PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {-2, 0, 0}), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(image, {2, 0, 0}), (Color32{0, 255, 0, 255}));
  // The quads now have different materials and can no longer share a batch, so the one draw call
  // becomes two.
  EXPECT_EQ(render->Stats().drawCalls, 2);

  // Changing the shared material later reaches the sharer, not the copy.
  shared->SetColor("_Color", {0, 0, 0, 1});
  // The new colour shows without assigning the material again, so drawing must not rely on values
  // kept from an earlier frame.
  const PixelImage after = RenderFrame();
  EXPECT_EQ(PixelAtWorld(after, {-2, 0, 0}), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(after, {2, 0, 0}), (Color32{0, 255, 0, 255}));
}

TEST_F(MaterialTest, CopyIsIndependentInBothDirections) {
  shared->SetFloat("_StartTime", 2.5f);
  std::shared_ptr<Material> copy = shared->Copy();
  EXPECT_EQ(copy->GetFloat("_StartTime"), 2.5f);
  EXPECT_EQ(copy->GetColor("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(copy->Name(), "Shared (Instance)");
  // The suffix is added once: copying a copy does not give "Shared (Instance) (Instance)".
  EXPECT_EQ(copy->Copy()->Name(), "Shared (Instance)");
  EXPECT_NE(copy->Id(), shared->Id());
  // Each side is changed after the copy and the other side is then read, so a property table
  // shared between them would show up.
  copy->SetFloat("_StartTime", 7.0f);
  shared->SetColor("_Color", {0, 0, 1, 1});
  EXPECT_EQ(shared->GetFloat("_StartTime"), 2.5f);
  EXPECT_EQ(copy->GetColor("_Color"), (Color{1, 0, 0, 1}));
}

TEST_F(MaterialTest, MissingPropertiesReadAsShaderDefaultsOrNeutralValues) {
  auto gradient = std::make_shared<Material>(render->Shaders().Get("Unlit/Gradient"));
  EXPECT_EQ(gradient->GetFloat("_VerticalOrRadial"), 1.0f);  // the shader's default
  // HasProperty reports only what was set on the material itself, although GetFloat has just
  // returned the shader's default for the same name.
  EXPECT_FALSE(gradient->HasProperty("_VerticalOrRadial"));
  EXPECT_EQ(gradient->GetColor("_TintColor"), Color::White());
  // A name that neither the material nor the shader knows reads as zero, and an unset texture as
  // null, rather than failing.
  EXPECT_EQ(gradient->GetFloat("_Unknown"), 0.0f);
  EXPECT_EQ(gradient->GetTexture("_MainTex"), nullptr);
}

TEST_F(MaterialTest, VersionGrowsWithEveryChange) {
  // Read as a starting value because SetUp has already changed the material. The sum of exactly 2
  // means that one setter call counts once, for properties and render state alike.
  const uint64_t before = shared->Version();
  shared->SetFloat("_A", 1);
  shared->SetState({BlendMode::Additive});
  EXPECT_EQ(shared->Version(), before + 2);
}

TEST_F(MaterialTest, RegistryFindsByExactName) {
  MaterialRegistry& registry = render->Materials();
  registry.Register("PolyPieceMaterial", shared);
  EXPECT_EQ(registry.Get("PolyPieceMaterial"), shared);
  // Must exist before the failing lookup, or its message would not be captured. Get both logs and
  // returns null for a name that differs only in case.
  LogCapture capture;
  EXPECT_EQ(registry.Get("polypiecematerial"), nullptr);
  EXPECT_TRUE(capture.Contains("unknown material polypiecematerial"));
  EXPECT_EQ(registry.Find("Nope"), nullptr);
  // Registering null adds no entry, so a name that is present has a material behind it.
  registry.Register("Empty", nullptr);
  EXPECT_FALSE(registry.Contains("Empty"));
}

TEST_F(MaterialTest, DefaultMaterialsAreRegistered) {
  const std::shared_ptr<Material> sprite = render->DefaultMaterial(RendererKind::Sprite);
  EXPECT_EQ(render->Materials().Find("Default-Sprite"), sprite);
  // The same object serves both kinds, so a change to the line default also changes trails.
  EXPECT_EQ(render->DefaultMaterial(RendererKind::Line), render->DefaultMaterial(RendererKind::Trail));
}

TEST_F(MaterialTest, ShaderCompileErrorLogsTheInfoLog) {
  LogCapture capture;
  // The vertex stage is the library's own source, which leaves the undeclared name in the fragment
  // stage as the error.
  const auto broken = render->Shaders().Register("Broken", ShaderLibrary::StandardVertexSource(),
                                                 "#version 300 es\nprecision mediump float;\nout vec4 o;\n"
                                                 "void main() { o = undeclaredThing; }\n");
  EXPECT_EQ(broken, nullptr);
  // The whole failure is one log entry, with the driver's message inside it; that message is where
  // the undeclared name comes from.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("[ERROR] shader Broken: the fragment stage does not compile"));
  EXPECT_TRUE(capture.Contains("undeclaredThing"));
  // Empties the capture so that the next check can match only the message from the Get call.
  capture.Clear();
  EXPECT_EQ(render->Shaders().Get("NoSuchShader"), nullptr);
  EXPECT_TRUE(capture.Contains("unknown shader NoSuchShader"));
}

TEST_F(MaterialTest, LinkErrorIsReported) {
  LogCapture capture;
  // The fragment stage reads a varying the vertex stage never writes.
  EXPECT_EQ(render->Shaders().Register("Unlinked", ShaderLibrary::StandardVertexSource(),
                                       "#version 300 es\nprecision mediump float;\nin vec3 v_Missing;\n"
                                       "out vec4 o;\nvoid main() { o = vec4(v_Missing, 1.0); }\n"),
            nullptr);
  // Both stages compile, and the mismatch appears only when they are linked. Only the engine's own
  // wording is checked, since the rest of the message depends on the driver.
  EXPECT_TRUE(capture.Contains("shader Unlinked does not link"));
}

TEST_F(MaterialTest, MaterialWithoutShaderStillDraws) {
  MakeCamera(true);
  MeshRenderer* quad = AddQuad(0);
  // Replaces the red material that AddQuad assigned. With no shader to use, the renderer must
  // still draw the quad, in plain white because there is neither a tint nor a vertex colour.
  quad->SetSharedMaterial(std::make_shared<Material>(nullptr, "NoShader"));
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {0, 0, 0}), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace pigmenta
