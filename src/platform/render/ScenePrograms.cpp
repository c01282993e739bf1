/*
 * Builds the scene shader variant by variant and makes one current for drawing. With separable
 * stages each variant pairs its own fragment program with one common vertex program, so a vertex
 * uniform set through one variant holds for the others too; otherwise each variant is a whole
 * program with its own values. Uniform calls reach a variant only after Use and, with a pipeline,
 * after Stage has picked the program.
 */
#include "platform/render/ScenePrograms.h"

#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/render/ShaderProgram.h"

namespace pv {

void ScenePrograms::Standard::Use() const {
  if (pipeline) {
    // A program left current would take precedence over the bound pipeline, for drawing and for
    // uniforms alike.
    glUseProgram(0);
    glBindProgramPipeline(pipeline);
  } else {
    glUseProgram(linked);
  }
}

void ScenePrograms::Standard::Stage(bool vertexStage) const {
  if (pipeline) glActiveShaderProgram(pipeline, vertexStage ? vertexProgram : fragmentProgram);
}

bool ScenePrograms::Separable(bool es) {
  // OpenGL ES only validates a pipeline whose fragment stage reads every output of the vertex
  // stage, which most variants do not: there each variant is linked whole.
  return !es && epoxy_has_gl_extension("GL_ARB_separate_shader_objects");
}

bool ScenePrograms::BuildAll(std::string& log) {
  for (unsigned v = 0; v < standard.size(); ++v)
    if (!Build(v, log)) return false;
  return true;
}

const ScenePrograms::Standard* ScenePrograms::Get(unsigned v) {
  // vertexProgram is set only once the programs have linked, so zero means not built yet; failed
  // keeps a broken variant from being compiled and logged again at each request.
  if (!standard[v].vertexProgram && !failed[v]) {
    std::string log;
    failed[v] = !Build(v, log);
    if (failed[v]) Log::Errorf("render", "shader variant ", v, " does not build: ", log);
  }
  return failed[v] ? nullptr : &standard[v];
}

bool ScenePrograms::Build(unsigned v, std::string& log) {
  using S = Shaders;
  auto& p = standard[v];
  const std::string vs = S::Source(S::Program::STANDARD, S::Stage::VERTEX, es, v, separable);
  const std::string fs = S::Source(S::Program::STANDARD, S::Stage::FRAGMENT, es, v, separable);
  if (separable) {
    if (!vertex) vertex = GlProgram(LinkStage(GL_VERTEX_SHADER, vs, log));
    p.fragment = GlProgram(LinkStage(GL_FRAGMENT_SHADER, fs, log));
    if (!vertex || !p.fragment) return false;
    glGenProgramPipelines(1, p.pipeline.Out());
    glUseProgramStages(p.pipeline, GL_VERTEX_SHADER_BIT, vertex);
    glUseProgramStages(p.pipeline, GL_FRAGMENT_SHADER_BIT, p.fragment);
    p.vertexProgram = vertex, p.fragmentProgram = p.fragment;
  } else {
    p.linked = GlProgram(LinkProgram(vs, fs, log));
    if (!p.linked) return false;
    p.vertexProgram = p.fragmentProgram = p.linked;
  }
  auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  // A uniform the program lacks gets location -1, which glUniform ignores: variant 0 has no
  // uTexture. uFogColor is looked up twice because in a pipeline each stage has its own copy; in a
  // whole program both lookups find the same one.
  p.viewProj = at(p.vertexProgram, "uViewProj");
  p.cameraPos = at(p.vertexProgram, "uCameraPos");
  p.toLight = at(p.vertexProgram, "uToLight");
  p.lightColor = at(p.vertexProgram, "uLightColor");
  p.ambient = at(p.vertexProgram, "uAmbient");
  p.lit = at(p.vertexProgram, "uLit");
  p.fog = at(p.vertexProgram, "uFog");
  p.fogColor = at(p.vertexProgram, "uFogColor");
  p.fogInColor = at(p.vertexProgram, "uFogInColor");
  p.pixels = at(p.vertexProgram, "uPixels");
  p.fragmentFogColor = at(p.fragmentProgram, "uFogColor");
  p.texture = at(p.fragmentProgram, "uTexture");
  p.cutout = at(p.fragmentProgram, "uCutout");
  return true;
}

}  // namespace pv
