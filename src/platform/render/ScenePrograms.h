#pragma once
// The scene shader's variants (textured, cut-out, windows) with their uniform locations, each
// built when first drawn with. Where the context has program pipelines, all variants share one
// vertex stage.
#include <array>
#include <string>

#include "platform/render/GlName.h"
#include "platform/render/Shaders.h"

namespace pv {

class ScenePrograms {
 public:
  struct Standard {
    GlProgram linked;                               // both stages, where stages are not separable
    GlProgram fragment;                             // the variant's own fragment stage in `pipeline`
    GlPipeline pipeline;                            // the shared vertex stage with `fragment`
    GLuint vertexProgram = 0, fragmentProgram = 0;  // whose uniforms each stage reads
    // Vertex stage.
    GLint viewProj, cameraPos, toLight, lightColor, ambient, lit, fog, fogColor, fogInColor, pixels;
    // Fragment stage.
    GLint fragmentFogColor, texture, cutout;

    void Use() const;
    // Where the following glUniform calls go: the vertex stage's program or the fragment stage's.
    void Stage(bool vertexStage) const;
  };

  ScenePrograms(bool es, bool separable) : es(es), separable(separable) {}
  // Whether the current context can share one vertex stage between programs.
  static bool Separable(bool es);
  // Every variant, as a check that all of them build; false with the log.
  bool BuildAll(std::string& log);
  // A variant is built when first drawn with: a software rasteriser compiles each program it
  // draws with, so a scene pays only for the ones it uses. Null when it does not build (logged).
  const Standard* Get(unsigned variant);
  bool Build(unsigned variant, std::string& log);

 private:
  bool es, separable;
  GlProgram vertex;                                         // the shared vertex stage of the pipelines
  std::array<Standard, Shaders::VARIANT_COUNT> standard{};  // by variant bits
  std::array<bool, Shaders::VARIANT_COUNT> failed{};
};

}  // namespace pv
