/*
 * Builds one material per table row, all sharing the "Particle" shader. Each row's sprite is read
 * from the bundle, decoded into a texture, joined with the row's blend mode and registered under
 * the row's name. A row that fails is skipped and the others go on, while a missing system, bundle
 * store or shader ends the work with 0.
 */
#include "fx/EffectMaterials.h"

#include <span>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

struct EffectMaterial {
  const char* name;
  const char* sprite;
  BlendMode blend;
};

constexpr EffectMaterial kMaterials[] = {
    {"VFX_Glow", "FX_Glow", BlendMode::Additive},
    {"VFX_Sparkle", "FX_Sparkle", BlendMode::Additive},
    {"VFX_Smoke", "FX_Smoke", BlendMode::Alpha},
    {"VFX_Rays", "FX_Rays", BlendMode::Additive},
    {"VFX_Ring", "FX_Ring", BlendMode::Additive},
};

}  // namespace

int RegisterEffectMaterials(World& world) {
  auto* render = world.GetSystem<RenderSystem>();
  auto* bundles = world.Services().Get<ContentBundles>();
  if (!render || !bundles) return 0;
  auto shader = render->Shaders().Get("Particle");
  if (!shader) return 0;
  int made = 0;
  for (const EffectMaterial& info : kMaterials) {
    const auto bytes = bundles->ReadAsset("general", AssetKind::Sprite, info.sprite);
    if (!bytes) {
      LogError("effect material {0}: sprite {1} missing from the general bundle", info.name, info.sprite);
      continue;
    }
    // Only a view of the bytes, which must stay alive until the PNG is decoded.
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    auto texture = Texture::FromPng(data, info.sprite);
    if (!texture) continue;
    auto material = std::make_shared<Material>(shader, info.name);
    material->SetTexture("_MainTex", std::move(texture));
    // Changes the blend mode alone; the rest of the material's state is carried over.
    RenderState state = material->State();
    state.blend = info.blend;
    material->SetState(state);
    render->Materials().Register(info.name, std::move(material));
    ++made;
  }
  // Counts finished rows: with one of the five sprites missing, the result is 4.
  return made;
}

}  // namespace pigmenta
