#include "fx/PictureShaders.h"

namespace pigmenta::PictureShaders {

// The tint of the artwork during play: a soft monochrome in the tint colour that keeps the
// picture's shading, so the broken pieces stand out in their full colour. The wave blends
// into exactly this, so the switch to the background material does not show.
#define PG_TINT_FUNCTION                                      \
  "vec3 PgTint(vec3 c, vec4 tint) {\n"                        \
  "  float l = dot(c, vec3(0.299, 0.587, 0.114));\n"          \
  "  vec3 mono = tint.rgb * (0.80 + 0.20 * l);\n"             \
  "  return mix(mono, c, 0.12 * tint.a);\n"                   \
  "}\n"

// The pattern assist: a fine diagonal hatch over the artwork where pieces are still whole,
// so what is left to break never depends on telling colours apart. The broken pieces draw
// plain on top and cover it. Its lines are laid in the screen's pixels, 72 to the screen's
// height, so they stay straight, at 45 degrees and as fine on a phone as in a small window;
// a line darkens a light colour and lightens a dark one.
#define PG_HATCH_FUNCTION                                                        \
  "uniform float _Hatch;\n"                                                      \
  "uniform highp vec4 pg_ScreenParams;\n"                                        \
  "vec3 PgHatch(vec3 c, float amount) {\n"                                      \
  "  highp float u = (gl_FragCoord.x + gl_FragCoord.y) * 72.0 * pg_ScreenParams.w;\n" \
  "  highp float w = max(fwidth(u), 1e-4);\n"                                   \
  "  highp float d = abs(fract(u) - 0.5);\n"                                    \
  "  float line = 1.0 - smoothstep(0.16 - w, 0.16 + w, d);\n"                   \
  "  float l = dot(c, vec3(0.299, 0.587, 0.114));\n"                            \
  "  vec3 ink = l > 0.45 ? c * 0.5 : mix(c, vec3(1.0), 0.5);\n"               \
  "  return mix(c, ink, line * clamp(amount, 0.0, 1.0));\n"                     \
  "}\n"

#define PG_ARTWORK_INPUTS          \
  "uniform mat4 pg_MatrixVP;\n"    \
  "uniform mat4 pg_MatrixM;\n"     \
  "uniform vec4 pg_Time;\n"        \
  "in vec3 a_Position;\n"          \
  "in vec4 a_Color;\n"             \
  "in vec2 a_Uv0;\n"               \
  "in vec2 a_Uv1;\n"               \
  "vec3 PgRotate(vec3 p, vec3 axis, float a) {\n" \
  "  float c = cos(a), s = sin(a);\n" \
  "  return p * c + cross(axis, p) * s + axis * dot(axis, p) * (1.0 - c);\n" \
  "}\n"

const std::string_view kAppearVertex = "#version 300 es\n" PG_ARTWORK_INPUTS R"(
uniform float _StartTime;
uniform float _MinSpeed;
uniform float _MaxSpeed;
uniform float _SpeedCoefByDistance;
uniform float _Distance;
uniform float _OriginX;
uniform float _OriginY;
uniform float _SpeedCoef;
uniform float _Rotation;
uniform float _RotateAndMoveOrder;
out vec4 v_Color;
out float v_Glow;
out float v_Alpha;
void main() {
  vec2 origin = vec2(_OriginX, _OriginY);
  vec2 centre = a_Uv0;
  float seed = a_Uv1.x;
  float d = distance(centre, origin);
  // Near triangles are fast and land first; every one is at least as fast as the minimum,
  // so all have landed by _Distance / _MinSpeed.
  float minSpeed = max(_MinSpeed, 0.001);
  float speed = clamp(_MaxSpeed - d * _SpeedCoefByDistance * 0.2, minSpeed, max(_MaxSpeed, minSpeed));
  speed = max(speed * mix(0.85, 1.0, seed), minSpeed) * max(_SpeedCoef, 0.001);
  float travel = max(_Distance, 0.0);
  float duration = travel / speed;
  float t = pg_Time.x - _StartTime;
  float p = duration > 0.0 ? clamp(t / duration, 0.0, 1.0) : 1.0;

  float move = p, turn = p;
  if (_RotateAndMoveOrder < -0.5) {
    turn = clamp(p * 2.0, 0.0, 1.0);
    move = clamp(p * 2.0 - 1.0, 0.0, 1.0);
  } else if (_RotateAndMoveOrder < 0.5) {
    move = clamp(p * 2.0, 0.0, 1.0);
    turn = clamp(p * 2.0 - 1.0, 0.0, 1.0);
  }
  float em = 1.0 - pow(1.0 - move, 3.0);
  float et = 1.0 - (1.0 - turn) * (1.0 - turn);

  vec3 local = a_Position - vec3(centre, 0.0);
  vec3 axis = normalize(vec3(seed - 0.5, fract(seed * 7.31) - 0.5, 0.7));
  float spin = seed < 0.5 ? 1.0 : -1.0;
  local = PgRotate(local, axis, radians(_Rotation) * (1.0 - et) * spin) * mix(0.25, 1.0, em);

  // From beyond the origin, a little nearer the camera, along a gentle curve.
  vec2 away = centre - origin;
  vec2 dir = length(away) > 0.001 ? away / length(away) : vec2(0.0, 1.0);
  vec2 from = normalize(-dir * 0.6 + vec2(0.0, -0.5)) * travel;
  vec2 side = vec2(-dir.y, dir.x) * (seed - 0.5) * 0.35 * travel;
  float rest = 1.0 - em;
  vec3 offset = vec3(from * rest + side * sin(3.14159 * em) * rest, -min(travel * 0.2, 4.0) * rest);

  v_Color = a_Color;
  v_Glow = rest + exp(-max(t - duration, 0.0) * 7.0) * step(duration, t) * 0.6;
  v_Alpha = smoothstep(0.0, 0.12, p);
  gl_Position = pg_MatrixVP * (pg_MatrixM * vec4(vec3(centre, 0.0) + local + offset, 1.0));
}
)";

const std::string_view kAppearFragment = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in float v_Glow;
in float v_Alpha;
out vec4 o_Color;
void main() {
  vec3 c = mix(v_Color.rgb, vec3(1.0), clamp(v_Glow, 0.0, 1.0) * 0.55);
  o_Color = vec4(c, v_Color.a * v_Alpha);
}
)";

const std::string_view kWaveVertex = "#version 300 es\n" PG_ARTWORK_INPUTS R"(
uniform float _StartTime;
uniform float _OriginX;
uniform float _OriginY;
uniform float _SpreadSpeed;
uniform float _Min;
uniform float _Max;
uniform float _WaveDuration;
uniform float _Waves;
out vec4 v_Color;
out float v_Tint;
out float v_Crest;
void main() {
  vec2 centre = a_Uv0;
  float d = distance(centre, vec2(_OriginX, _OriginY));
  float t = pg_Time.x - _StartTime;
  float waves = max(_Waves, 1.0);
  float phase = (t - d / max(_SpreadSpeed, 0.001)) / max(_WaveDuration, 0.001);
  float crest = (phase > 0.0 && phase < waves) ? sin(3.14159 * fract(phase)) : 0.0;
  vec3 local = (a_Position - vec3(centre, 0.0)) * mix(_Min, _Max, crest);
  v_Color = a_Color;
  // Settled into the tint behind the first front, and everywhere by the end of the wave step.
  v_Tint = max(smoothstep(0.0, 1.0, phase), smoothstep(0.45, 0.95, t));
  v_Crest = crest;
  gl_Position = pg_MatrixVP * (pg_MatrixM * vec4(vec3(centre, -0.15 * crest) + local, 1.0));
}
)";

// The hatch comes in with the tint, so the switch to the background material does not show.
const std::string_view kWaveFragment =
    "#version 300 es\nprecision mediump float;\n" PG_TINT_FUNCTION PG_HATCH_FUNCTION R"(
uniform vec4 _TintColor;
in vec4 v_Color;
in float v_Tint;
in float v_Crest;
out vec4 o_Color;
void main() {
  vec3 c = mix(v_Color.rgb, PgTint(v_Color.rgb, _TintColor), v_Tint);
  c = PgHatch(c, _Hatch * v_Tint);
  o_Color = vec4(mix(c, vec3(1.0), v_Crest * 0.4), v_Color.a);
}
)";

const std::string_view kArtBackgroundFragment =
    "#version 300 es\nprecision mediump float;\n" PG_TINT_FUNCTION PG_HATCH_FUNCTION R"(
uniform vec4 _TintColor;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(PgHatch(PgTint(v_Color.rgb, _TintColor), _Hatch), v_Color.a); }
)";

const std::string_view kDisappearVertex = "#version 300 es\n" PG_ARTWORK_INPUTS R"(
uniform float _StartTime;
out vec4 v_Color;
out float v_Alpha;
out float v_Glow;
void main() {
  vec2 centre = a_Uv0;
  float seed = a_Uv1.x;
  float t = pg_Time.x - _StartTime;
  // Each triangle lets go at its own moment, shrinks, turns and drops away within a second.
  float p = clamp((t - seed * 0.35) / 0.65, 0.0, 1.0);
  float e = p * p;
  vec3 axis = normalize(vec3(fract(seed * 5.17) - 0.5, seed - 0.5, 0.8));
  vec3 local = PgRotate(a_Position - vec3(centre, 0.0), axis, e * 3.14159 * (seed < 0.5 ? 1.0 : -1.0)) * (1.0 - e);
  vec3 offset = vec3((seed - 0.5) * 1.5 * e, -2.5 * e * e + 0.4 * sin(3.14159 * p), -0.8 * e);
  v_Color = a_Color;
  v_Alpha = 1.0 - smoothstep(0.55, 1.0, p);
  v_Glow = sin(3.14159 * clamp(p * 1.6, 0.0, 1.0));
  gl_Position = pg_MatrixVP * (pg_MatrixM * vec4(vec3(centre, 0.0) + local + offset, 1.0));
}
)";

const std::string_view kDisappearFragment = R"(#version 300 es
precision mediump float;
in vec4 v_Color;
in float v_Alpha;
in float v_Glow;
out vec4 o_Color;
void main() { o_Color = vec4(mix(v_Color.rgb, vec3(1.0), v_Glow * 0.45), v_Color.a * v_Alpha); }
)";

const std::string_view kPieceVertex = R"(#version 300 es
uniform mat4 pg_MatrixVP;
uniform mat4 pg_MatrixM;
in vec3 a_Position;
in vec4 a_Color;
out vec4 v_Color;
out vec2 v_Screen;
void main() {
  v_Color = a_Color;
  gl_Position = pg_MatrixVP * (pg_MatrixM * vec4(a_Position, 1.0));
  v_Screen = gl_Position.xy / gl_Position.w;
}
)";

// The blink: after every stamp of _StartTime a soft band of _BlinkColor sweeps once across
// the screen diagonally, glinting on the coloured pieces; a stamp older than _Frequency
// (or none yet) shows nothing.
const std::string_view kPieceFragment = R"(#version 300 es
precision mediump float;
uniform vec4 pg_Time;
uniform float _StartTime;
uniform float _Frequency;
uniform vec4 _BlinkColor;
in vec4 v_Color;
in vec2 v_Screen;
out vec4 o_Color;
void main() {
  float t = pg_Time.x - _StartTime;
  float x = (v_Screen.x * 0.6 + v_Screen.y) * 0.5;
  float front = -1.4 + t * 2.2;
  float band = exp(-pow((x - front) / 0.09, 2.0)) * step(0.0, t) * step(t, max(_Frequency, 1.5));
  o_Color = vec4(mix(v_Color.rgb, _BlinkColor.rgb, band * _BlinkColor.a), v_Color.a);
}
)";

const std::string_view kCardFragment = R"(#version 300 es
precision mediump float;
uniform float _TransparencyCoeff;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(v_Color.rgb, v_Color.a * clamp(_TransparencyCoeff, 0.0, 1.0)); }
)";

#undef PG_TINT_FUNCTION
#undef PG_HATCH_FUNCTION
#undef PG_ARTWORK_INPUTS

}  // namespace pigmenta::PictureShaders
