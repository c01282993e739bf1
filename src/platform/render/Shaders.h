#pragma once
// GLSL sources of the renderer, written once for OpenGL 3.3 core and OpenGL ES 3.0: the version
// line and precision come from the header chosen at compile time.
#include <string>

namespace pv {

class Shaders {
 public:
  enum class Program { STANDARD, SKY };
  enum class Stage { VERTEX, FRAGMENT };
  // Variant switches of the standard program.
  static constexpr unsigned TEXTURED = 1;
  static constexpr unsigned CUTOUT = 2;

  static std::string Source(Program program, Stage stage, bool es, unsigned variant = 0);
};

}  // namespace pv
