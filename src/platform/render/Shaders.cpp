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

out vec4 vColor;
out vec2 vUv;
out float vFog;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
  light = mix(vec3(1.0), light, uLit);
  vColor = vec4(aColor.rgb * iColor.rgb * light, aColor.a * iColor.a);
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  float d = distance(world.xyz, uCameraPos);
  vFog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  gl_Position = uViewProj * world;
}
)";

const char* STANDARD_FS = R"(
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
#ifdef CUTOUT
  if (c.a < 0.5) discard;
#endif
  fragColor = vec4(mix(c.rgb, uFogColor, vFog), c.a);
}
)";

// A full-screen triangle at the far plane; drawn after opaque things so only open sky is shaded.
const char* SKY_VS = R"(
uniform mat4 uInvViewProj;
out vec3 vFar;
out vec3 vNear;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 f = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 n = uInvViewProj * vec4(p, -1.0, 1.0);
  vFar = f.xyz / f.w;
  vNear = n.xyz / n.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(
in vec3 vFar;
in vec3 vNear;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar - vNear);
  float up = dir.y;
  vec3 sky = mix(uHorizon, uTop, sqrt(clamp(up, 0.0, 1.0)));
  vec3 ground = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  fragColor = vec4(up >= 0.0 ? sky : ground, 1.0);
}
)";

}  // namespace

std::string Shaders::Source(Program program, Stage stage, bool es, unsigned variant) {
  std::string s = es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n" : "#version 330 core\n";
  if (variant & TEXTURED) s += "#define TEXTURED 1\n";
  if (variant & CUTOUT) s += "#define CUTOUT 1\n";
  bool vs = stage == Stage::VERTEX;
  if (program == Program::STANDARD) s += vs ? STANDARD_VS : STANDARD_FS;
  else s += vs ? SKY_VS : SKY_FS;
  return s;
}

}  // namespace pv
