#include "engine/render/RenderReflection.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/MaterialField.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/SpriteField.h"

namespace pigmenta {

PG_REFLECT(GradientColorKey, PG_FIELD(time), PG_FIELD(color))
PG_REFLECT(GradientAlphaKey, PG_FIELD(time), PG_FIELD(alpha))
PG_REFLECT(CurveKey, PG_FIELD(time), PG_FIELD(value))

// A gradient is {"ColorKeys": [...], "AlphaKeys": [...]}; a curve is its list of keys.
template <>
struct FieldTraits<Gradient> {
  static bool Read(const Json& value, Gradient& out, ReadContext& context) {
    if (!value.is_object()) {
      context.Mismatch("a gradient {ColorKeys, AlphaKeys}", value);
      return false;
    }
    std::vector<GradientColorKey> colors = out.ColorKeys();
    std::vector<GradientAlphaKey> alphas = out.AlphaKeys();
    if (auto it = value.find("ColorKeys"); it != value.end() && !FieldTraits<decltype(colors)>::Read(*it, colors, context)) return false;
    if (auto it = value.find("AlphaKeys"); it != value.end() && !FieldTraits<decltype(alphas)>::Read(*it, alphas, context)) return false;
    out.SetKeys(std::move(colors), std::move(alphas));
    return true;
  }
  static Json Write(const Gradient& value, WriteContext& context) {
    return Json{{"ColorKeys", FieldTraits<std::vector<GradientColorKey>>::Write(value.ColorKeys(), context)},
                {"AlphaKeys", FieldTraits<std::vector<GradientAlphaKey>>::Write(value.AlphaKeys(), context)}};
  }
  static std::string Kind() { return "gradient"; }
};

template <>
struct FieldTraits<Curve> {
  static bool Read(const Json& value, Curve& out, ReadContext& context) {
    std::vector<CurveKey> keys;
    if (!FieldTraits<std::vector<CurveKey>>::Read(value, keys, context)) return false;
    out = Curve(std::move(keys));
    return true;
  }
  static Json Write(const Curve& value, WriteContext& context) {
    return FieldTraits<std::vector<CurveKey>>::Write(value.Keys(), context);
  }
  static std::string Kind() { return "curve keys"; }
};

PG_ENUM(ColorMode, Color, TwoColors, RandomColor)
PG_ENUM(ParticleShape, Point, Sphere, Hemisphere, Circle, Cone)
PG_ENUM(SimulationSpace, Local, World)
PG_ENUM(SpriteDrawMode, Simple, Sliced)

PG_REFLECT(MinMaxGradient, PG_FIELD(Mode), PG_FIELD(ColorMin), PG_FIELD(ColorMax), PG_FIELD(GradientMax))
PG_REFLECT(FloatRange, PG_FIELD(Min), PG_FIELD(Max))
PG_REFLECT(ParticleBurst, PG_FIELD(Time), PG_FIELD(Count))
PG_REFLECT(ParticleEmitterShape, PG_FIELD(Shape), PG_FIELD(Radius), PG_FIELD(Angle))
PG_REFLECT(ParticleCollisionModule, PG_FIELD(Enabled), PG_FIELD(Planes), PG_FIELD(Dampen), PG_FIELD(Bounce),
           PG_FIELD(LifetimeLoss), PG_FIELD(RadiusScale))

PG_REFLECT(ParticleSystem, PG_FIELD(Duration), PG_FIELD(Looping), PG_FIELD(PlayOnAwake), PG_FIELD(StartDelay),
           PG_FIELD(StartLifetime), PG_FIELD(StartSpeed), PG_FIELD(StartSize), PG_FIELD(StartRotation),
           PG_FIELD(AngularVelocity), PG_FIELD(StartColor), PG_FIELD(GravityModifier), PG_FIELD(Space),
           PG_FIELD(MaxParticles), PG_FIELD(RateOverTime), PG_FIELD(Bursts), PG_FIELD(EmitterShape),
           PG_FIELD(SizeOverLifetime), PG_FIELD(ColorOverLifetime), PG_FIELD(Collision),
           PG_PROPERTY(Material, SharedMaterial, SetSharedMaterial), PG_PROPERTY(SortingLayer, SortingLayer, SetSortingLayer),
           PG_PROPERTY(SortingOrder, SortingOrder, SetSortingOrder))

PG_REFLECT(SpriteRenderer, ::pigmenta::detail::FieldDesc<&SpriteRenderer::SpriteAsset>{"Sprite"}, PG_FIELD(Color),
           PG_FIELD(DrawMode), PG_FIELD(Size), PG_FIELD(FlipX), PG_FIELD(FlipY),
           PG_PROPERTY(Material, SharedMaterial, SetSharedMaterial), PG_PROPERTY(SortingLayer, SortingLayer, SetSortingLayer),
           PG_PROPERTY(SortingOrder, SortingOrder, SetSortingOrder))

PG_ENUM(CameraClearFlags, SolidColor, DepthOnly, Nothing)
PG_REFLECT(Camera, PG_FIELD(Orthographic), PG_FIELD(FieldOfView), PG_FIELD(OrthographicSize), PG_FIELD(NearClipPlane),
           PG_FIELD(FarClipPlane), PG_FIELD(ClearFlags), PG_FIELD(BackgroundColor), PG_FIELD(CullingMask), PG_FIELD(Depth))

PG_REFLECT(TrailRenderer, PG_FIELD(Time), PG_FIELD(MinVertexDistance), PG_FIELD(WidthMultiplier), PG_FIELD(Emitting))

bool RenderComponentFieldsRegistered() { return ComponentRegistry::Find("ParticleSystem") != nullptr; }

}  // namespace pigmenta
