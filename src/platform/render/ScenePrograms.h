#pragma once
// The scene shader's variants (textured, cut-out, windows) with their uniform locations, each
// built when first drawn with.
#include <array>
#include <string>

#include "platform/render/GlName.h"
#include "platform/render/Shaders.h"

namespace pv {

class ScenePrograms {
 public:
  struct Standard {
    GlProgram id;
    GLint viewProj, cameraPos, toLight, lightColor, ambient, lit, fog, fogColor, texture, pixels, cutout;
  };

  explicit ScenePrograms(bool es) : es(es) {}
  // Every variant, as a check that all of them build; false with the log.
  bool BuildAll(std::string& log);
  // A variant is built when first drawn with: a software rasteriser compiles each program it
  // draws with, so a scene pays only for the ones it uses. Null when it does not build (logged).
  const Standard* Get(unsigned variant);
  bool Build(unsigned variant, std::string& log);

 private:
  bool es;
  std::array<Standard, Shaders::VARIANT_COUNT> standard{};  // by variant bits
  std::array<bool, Shaders::VARIANT_COUNT> failed{};
};

}  // namespace pv
