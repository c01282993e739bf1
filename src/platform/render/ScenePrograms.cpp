#include "platform/render/ScenePrograms.h"

#include "platform/log/Log.h"
#include "platform/render/ShaderProgram.h"

namespace pv {

bool ScenePrograms::BuildAll(std::string& log) {
  for (unsigned v = 0; v < standard.size(); ++v)
    if (!Build(v, log)) return false;
  return true;
}

const ScenePrograms::Standard* ScenePrograms::Get(unsigned v) {
  if (!standard[v].id && !failed[v]) {
    std::string log;
    failed[v] = !Build(v, log);
    if (failed[v]) Log::Errorf("render", "shader variant ", v, " does not build: ", log);
  }
  return failed[v] ? nullptr : &standard[v];
}

bool ScenePrograms::Build(unsigned v, std::string& log) {
  using S = Shaders;
  auto& p = standard[v];
  p.id = GlProgram(LinkProgram(S::Source(S::Program::STANDARD, S::Stage::VERTEX, es, v),
                               S::Source(S::Program::STANDARD, S::Stage::FRAGMENT, es, v), log));
  if (!p.id) return false;
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.cameraPos = glGetUniformLocation(p.id, "uCameraPos");
  p.toLight = glGetUniformLocation(p.id, "uToLight");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.lit = glGetUniformLocation(p.id, "uLit");
  p.fog = glGetUniformLocation(p.id, "uFog");
  p.fogColor = glGetUniformLocation(p.id, "uFogColor");
  p.texture = glGetUniformLocation(p.id, "uTexture");
  p.pixels = glGetUniformLocation(p.id, "uPixels");
  p.cutout = glGetUniformLocation(p.id, "uCutout");
  return true;
}

}  // namespace pv
