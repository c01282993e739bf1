#pragma once
// Compiling and linking a GL program from vertex and fragment sources (internal to the renderer).
#include <string>

namespace pv {

// The linked program, or 0 with the compiler's or linker's log appended to `log`.
unsigned LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);

}  // namespace pv
