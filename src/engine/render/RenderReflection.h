#pragma once
// Template fields of the world-space renderers that effect templates build: particle
// effects (every module) and sprite renderers, plus the gradient and curve values they
// hold. Materials and sprites are read by registered name (MaterialField.h, SpriteField.h);
// a renderer's material, sorting layer and order go through their setters.
//
//   {"type": "ParticleSystem", "fields": {"Duration": 1.2, "Looping": false,
//     "StartColor": {"Mode": "RandomColor", "GradientMax": {
//        "ColorKeys": [{"time": 0, "color": "#FF8040"}], "AlphaKeys": [{"time": 0, "alpha": 1}]}},
//     "SizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
//     "Material": "VFX_Debris", "SortingOrder": 20}}

namespace pigmenta {

/// True once the fields are registered; referenced by the render system so the linker
/// keeps the registrations.
bool RenderComponentFieldsRegistered();

}  // namespace pigmenta
