#pragma once
// GLSL sources of the renderer, written once for OpenGL 3.3 core and OpenGL ES 3.0: the version
// line and precision come from the header chosen at compile time.
#include <string>

namespace pv {

class Shaders {
 public:
  enum class Program { STANDARD };
  enum class Stage { VERTEX, FRAGMENT };
  // Variant switches of the standard program.
  static constexpr unsigned TEXTURED = 1;
  // Drops fragments below the uCutout alpha. Blended textured surfaces use it too, with nothing
  // dropped: one program less for a software rasteriser to compile before the first frame.
  static constexpr unsigned CUTOUT = 2;
  // House fronts: rows of windows worked out from the texture coordinates instead of a texture
  // fetch (a software rasteriser spends more on one filtered fetch than on this arithmetic),
  // fading to their average colour with distance so they do not shimmer.
  static constexpr unsigned WINDOWS = 4;
  static constexpr unsigned VARIANT_COUNT = 8;

  // The vertex stage is the same for every variant. Separable sources (desktop OpenGL) are for program
  // pipelines, where that one vertex stage is shared by every variant's fragment stage.
  static std::string Source(Program program, Stage stage, bool es, unsigned variant = 0,
                            bool separable = false);
};

}  // namespace pv
