#include "platform/render/Shaders.h"

namespace pv {

namespace {

// Lighting and fog are worked out per vertex: the fragment stage stays a few instructions, which
// is what a software rasteriser at 1280x720 can afford.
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

out vec4 vColor;
#if defined(TEXTURED) || defined(WINDOWS)
out vec2 vUv;
out float vFog;
#endif

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  light = mix(vec3(1.0), light, uLit);
  vColor = vec4(aColor.rgb * iColor.rgb * light, aColor.a * iColor.a);
  float d = distance(world.xyz, uCameraPos);
  float fog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
#if defined(TEXTURED) || defined(WINDOWS)
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vFog = fog;
#else
  // Without a texture the fog is applied here and the fragment stage only copies a colour.
  vColor.rgb = mix(vColor.rgb, uFogColor, fog);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* STANDARD_FS = R"(
in vec4 vColor;
#if defined(TEXTURED) || defined(WINDOWS)
in vec2 vUv;
in float vFog;
uniform vec3 uFogColor;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef WINDOWS
  // Two panes across and one up per texture tile; the roof reads a corner, which is wall.
  vec2 p = vUv * vec2(2.0, 1.0);
  vec2 f = fract(p);
  float pane = step(0.2, f.x) * step(f.x, 0.8) * step(0.3, f.y) * step(f.y, 0.8);
  // Where a pixel spans much of a pane (far away, or a wall seen edge-on) show the average.
  vec2 w = fwidth(p);
  pane = mix(0.3, pane, clamp(1.5 - 2.5 * max(w.x, w.y), 0.0, 1.0));
  c.rgb *= mix(vec3(1.0), vec3(0.42, 0.5, 0.62), pane);
#endif
#ifdef CUTOUT
  if (c.a < 0.5) discard;
#endif
#if defined(TEXTURED) || defined(WINDOWS)
  fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
#else
  fragColor = c;
#endif
}
)";

}  // namespace

std::string Shaders::Source(Program program, Stage stage, bool es, unsigned variant) {
  std::string s =
      es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
  if (variant & TEXTURED) s += "#define TEXTURED 1\n";
  if (variant & CUTOUT) s += "#define CUTOUT 1\n";
  if (variant & WINDOWS) s += "#define WINDOWS 1\n";
  (void)program;
  s += stage == Stage::VERTEX ? STANDARD_VS : STANDARD_FS;
  return s;
}

}  // namespace pv
