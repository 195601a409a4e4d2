/*
 * Compiles the picture shaders and registers one shared material for each, plus two gradient
 * materials over shaders the library already holds. Register walks the Entries table, and
 * RegisterMaterial gives every new material its queue and SetDefaults its starting values. Names
 * tie the steps together, so a material's name must be spelled alike in the table, in SetDefaults
 * and in the name lists.
 */
#include "fx/PictureMaterials.h"

#include <array>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "fx/PictureShaders.h"

namespace pigmenta::PictureMaterials {
namespace {

namespace S = PictureShaders;

struct Entry {
  std::string_view material;
  std::string_view shader;
  std::string_view vertex;  // empty: the library's standard vertex stage
  std::string_view fragment;
};

// Built on the first call: the shader sources are defined in another source file, and the order in
// which files initialise their globals is not fixed.
const std::array<Entry, 6>& Entries() {
  static const std::array<Entry, 6> entries = {{
      {"PolyArtAppear", "Pigmenta/ArtAppear", S::kAppearVertex, S::kAppearFragment},
      {"PolyArtWave", "Pigmenta/ArtWave", S::kWaveVertex, S::kWaveFragment},
      {"PolyArtBackground", "Pigmenta/ArtBackground", {}, S::kArtBackgroundFragment},
      {"PolyArtDisappear", "Pigmenta/ArtDisappear", S::kDisappearVertex, S::kDisappearFragment},
      {"PolyPiece", "Pigmenta/Piece", S::kPieceVertex, S::kPieceFragment},
      {"PolyBackground", "Pigmenta/Card", {}, S::kCardFragment},
  }};
  return entries;
}

// The first six follow the order of Entries; the last two have no entry there because Register
// fetches their shaders ready made. These lists are separate from the table and must be changed
// with it.
constexpr std::array<std::string_view, 8> kMaterialNames = {
    "PolyArtAppear", "PolyArtWave", "PolyArtBackground", "PolyArtDisappear",
    "PolyPiece",     "PolyBackground", "CameraGradient",  "UIBackGradient"};
constexpr std::array<std::string_view, 6> kShaderNames = {
    "Pigmenta/ArtAppear", "Pigmenta/ArtWave", "Pigmenta/ArtBackground",
    "Pigmenta/ArtDisappear", "Pigmenta/Piece", "Pigmenta/Card"};

// A soft lavender grey: the tint when the colour scheme names none.
constexpr Color kDefaultTint{0.86f, 0.84f, 0.92f, 1.0f};

// Construction values of the phases, so that a copy that was never stamped still draws sensibly.
void SetDefaults(Material& m) {
  // A name without a branch, such as "CameraGradient", gets no values here.
  const std::string_view name = m.Name();
  if (name == "PolyArtAppear") {
    // At scene time 0 the shader sees 1000 s elapsed. The slowest flight takes _Distance /
    // _MinSpeed = 20 / 10 = 2 s, so an unstamped copy shows the artwork fully landed.
    m.SetFloat("_StartTime", -1000.0f);
    m.SetFloat("_MinSpeed", 10.0f);
    m.SetFloat("_MaxSpeed", 60.0f);
    // The shader takes off a fifth of this per unit from the origin: at distance 4 the speed is 60
    // - 4 * 25 * 0.2 = 40, and from distance 10 on it stays at the minimum of 10.
    m.SetFloat("_SpeedCoefByDistance", 25.0f);
    m.SetFloat("_Distance", 20.0f);
    m.SetFloat("_SpeedCoef", 1.0f);
    m.SetFloat("_Rotation", 360.0f);
    // From 0.5 up, moving and turning run together; below -0.5 the turn comes first, and in
    // between the move does.
    m.SetFloat("_RotateAndMoveOrder", 1.0f);
  } else if (name == "PolyArtWave") {
    m.SetFloat("_StartTime", -1000.0f);
    // With these values the front reaches a triangle 5 units away after 0.5 s, which then swells
    // to 1.05 and back within 0.25 s.
    m.SetFloat("_SpreadSpeed", 10.0f);
    m.SetFloat("_Min", 1.0f);
    m.SetFloat("_Max", 1.05f);
    m.SetFloat("_WaveDuration", 0.25f);
    m.SetFloat("_Waves", 1.0f);
    m.SetColor("_TintColor", kDefaultTint);
    m.SetFloat("_Hatch", 0.0f);
  } else if (name == "PolyArtBackground") {
    m.SetColor("_TintColor", kDefaultTint);
    m.SetFloat("_Hatch", 0.0f);
  } else if (name == "PolyArtDisappear") {
    // Long past its one-second fall, an unstamped copy is drawn fully transparent.
    m.SetFloat("_StartTime", -1000.0f);
  } else if (name == "PolyPiece") {
    m.SetFloat("_StartTime", -1000.0f);
    // The blink shows only while its stamp is at most this many seconds old, so -1000 keeps it
    // dark.
    m.SetFloat("_Frequency", 15.0f);
    m.SetColor("_BlinkColor", {1.0f, 0.97f, 0.9f, 0.7f});
  } else if (name == "PolyBackground") {
    m.SetFloat("_TransparencyCoeff", 1.0f);
  }
}

void RegisterMaterial(MaterialRegistry& registry, std::string_view name, std::shared_ptr<Shader> shader,
                      int queue) {
  // An existing material wins, and a null shader makes none; this lets Register be called again
  // without replacing anything.
  if (registry.Contains(name) || !shader) return;
  auto material = std::make_shared<Material>(std::move(shader), std::string(name));
  material->SetRenderQueue(queue);
  SetDefaults(*material);
  registry.Register(std::string(name), std::move(material));
}

}  // namespace

std::span<const std::string_view> ShaderNames() { return kShaderNames; }
std::span<const std::string_view> MaterialNames() { return kMaterialNames; }

bool Register(RenderSystem& render) {
  ShaderLibrary& shaders = render.Shaders();
  MaterialRegistry& registry = render.Materials();
  bool allBuilt = true;
  for (const Entry& e : Entries()) {
    std::shared_ptr<Shader> shader;
    // When the material exists the shader stays null, which is harmless because RegisterMaterial
    // returns on the name first.
    if (!registry.Contains(e.material)) {
      const std::string_view vertex = e.vertex.empty() ? ShaderLibrary::StandardVertexSource() : e.vertex;
      shader = shaders.Register(std::string(e.shader), vertex, e.fragment);
      // One failure keeps the result false, but the loop carries on so the other materials are
      // still made.
      allBuilt = allBuilt && shader != nullptr;
    }
    RegisterMaterial(registry, e.material, std::move(shader), Material::kQueueTransparent);
  }
  // The camera's quad draws before everything else, whatever its distance.
  RegisterMaterial(registry, "CameraGradient", shaders.Get("Unlit/CameraGradient"), Material::kQueueBackground);
  RegisterMaterial(registry, "UIBackGradient", shaders.Get("Unlit/Gradient"), Material::kQueueTransparent);
  // Speaks only for the shaders compiled in the loop; a gradient shader absent from the library
  // leaves its material unmade without changing this.
  return allBuilt;
}

}  // namespace pigmenta::PictureMaterials
