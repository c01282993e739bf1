/*
 * Holds the GLSL of the standard program and puts a variant's source together: version line,
 * macros from the variant bits, then the stage's body. The vertex stage places and lights the
 * instance and works out fog, texture coordinates and the windows' sharpness; the fragment stage
 * adds what its macros switch on. Fog rises linearly between the start and end distances: with 10
 * and 110, a vertex 60 away gets 0.5. uFogInColor has to suit the variant, since without TEXTURED
 * or WINDOWS the fragment stage does not read vDetail.z and fog left there is lost.
 */
#include "platform/render/Shaders.h"

namespace pv {

namespace {

// Lighting and fog are worked out per vertex: the fragment stage stays a few instructions, which
// is what a software rasteriser at 1280x720 can afford. One vertex stage serves every variant: a
// software rasteriser compiles a vertex stage once per program it is linked into, which costs more
// than the few instructions a variant does not need.
const char* STANDARD_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvTransform;  // offset xy, scale zw

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uFog;  // start, end, on
uniform vec3 uFogColor;
uniform float uFogInColor;  // 1: the fog goes into vColor (untextured variants), 0: into vDetail.z
uniform vec2 uPixels;  // pixels a metre spans at one metre (or at any distance), 1 if orthographic

VARYING(0) out vec4 vColor;
// Texture coordinates (xy), fog (z) and the windows' sharpness (w) in one output: each output
// costs the software rasteriser's vertex stage, set-up and interpolation their own code.
VARYING(1) out vec4 vDetail;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  light = mix(vec3(1.0), light, uLit);
  vColor = vec4(aColor.rgb * iColor.rgb * light, aColor.a * iColor.a);
  float d = distance(world.xyz, uCameraPos);
  float fog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  vDetail.xy = aUv * iUvTransform.zw + iUvTransform.xy;
  // Without a texture the fog is applied here and the fragment stage only copies a colour.
  vColor.rgb = mix(vColor.rgb, uFogColor, fog * uFogInColor);
  vDetail.z = fog * (1.0 - uFogInColor);
  // House fronts: how many panes a pixel spans, worked out here instead of with per-pixel
  // derivatives: each texture tile covers a whole wall face, one unit of texture scale a floor of
  // two panes. Where a pixel spans much of a pane (far away, or a wall seen edge-on) the average
  // shows.
  float wide = max(length(mat3(model) * cross(vec3(0.0, 1.0, 0.0), aNormal)), 1e-4);
  float tall = max(length(iModel1.xyz), 1e-4);
  float metres = mix(d, 1.0, uPixels.y) / uPixels.x;
  float facing = max(abs(dot(n, uCameraPos - world.xyz)) / max(d, 1e-4), 0.05);
  vec2 panes = vec2(2.0 * iUvTransform.z / wide / facing, iUvTransform.w / tall) * metres;
  vDetail.w = abs(aNormal.y) > 0.5 ? 1.0 : 1.5 - 2.5 * max(panes.x, panes.y);
  gl_Position = uViewProj * world;
}
)";

const char* STANDARD_FS = R"(
VARYING(0) in vec4 vColor;
#if defined(TEXTURED) || defined(WINDOWS)
VARYING(1) in vec4 vDetail;  // texture coordinates xy, fog z, windows' sharpness w
uniform vec3 uFogColor;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef CUTOUT
uniform float uCutout;  // fragments with less alpha are dropped; 0 drops none (blended surfaces)
#endif
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vDetail.xy);
#endif
#ifdef WINDOWS
  // Two panes across and one up per texture tile; the roof reads a corner, which is wall.
  vec2 d = abs(fract(vDetail.xy * vec2(2.0, 1.0)) - vec2(0.5, 0.55));
  float pane = step(max(d.x * 0.8333, d.y), 0.25);
  pane = mix(0.3, pane, clamp(vDetail.w, 0.0, 1.0));
  c.rgb *= 1.0 - pane * vec3(0.58, 0.5, 0.38);
#endif
#ifdef CUTOUT
  if (c.a < uCutout) discard;
#endif
#if defined(TEXTURED) || defined(WINDOWS)
  fragColor = vec4(mix(c.rgb, uFogColor, vDetail.z), c.a);
#else
  fragColor = c;
#endif
}
)";

}  // namespace

std::string Shaders::Source(Program program, Stage stage, bool es, unsigned variant, bool separable) {
  // GLSL wants #version first and #extension before any other code, so the pieces keep this order.
  std::string s = es ? "#version 300 es\n" : "#version 330 core\n";
  // Separable stages meet at numbered varyings, linked ones by name.
  s += separable
           ? "#extension GL_ARB_separate_shader_objects : require\n#define VARYING(n) layout(location = n)\n"
           : "#define VARYING(n)\n";
  // GLSL ES gives fragment shaders no default precision for floats, so without this line they do
  // not compile.
  if (es) s += "precision highp float;\nprecision mediump sampler2D;\n";
  // The bits combine: variant 3 is TEXTURED and CUTOUT. The vertex stage tests none of these
  // macros, so its code stays the same.
  if (variant & TEXTURED) s += "#define TEXTURED 1\n";
  if (variant & CUTOUT) s += "#define CUTOUT 1\n";
  if (variant & WINDOWS) s += "#define WINDOWS 1\n";
  (void)program;
  s += stage == Stage::VERTEX ? STANDARD_VS : STANDARD_FS;
  return s;
}

}  // namespace pv
