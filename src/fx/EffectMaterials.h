#pragma once
// The shared materials the effect templates name: soft glow, sparkle, smoke and light rays,
// each the "Particle" shader over one of the white FX_* sprites of the "general" bundle
// (particles tint them). Glow, sparkle and rays add light; smoke blends.
//
// Call once the render system exists and before effect templates are instantiated (the
// pool's set-up). A sprite the bundle lacks logs an error and its material is not made:
// the templates then fall back to the default particle material.

namespace pigmenta {

class World;

/// Registers "VFX_Glow", "VFX_Sparkle", "VFX_Smoke" and "VFX_Rays" in the world's
/// material registry; returns how many were made. Does nothing without a render system.
int RegisterEffectMaterials(World& world);

}  // namespace pigmenta
