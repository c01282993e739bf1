#pragma once
// Compiling and linking GL programs from vertex and fragment sources (internal to the renderer).
#include <string>

namespace pv {

// The linked program, or 0 with the compiler's or linker's log appended to `log`.
unsigned LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);
// A separable program of one stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER) for a program
// pipeline, or 0 with the log appended.
unsigned LinkStage(unsigned stage, const std::string& source, std::string& log);

}  // namespace pv
