/*
 * Turns GLSL text into GL programs, either both stages linked together or one separable stage. A
 * failure returns 0, adds GL's log to the caller's string and deletes what was created, so the
 * caller owns just the program it gets back.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

namespace pv {
namespace {

// True if a shader compiled or a program linked; otherwise appends its info log.
template <class GetStatus, class GetLog>
bool Succeeded(GLuint id, GLenum status, GetStatus getStatus, GetLog getLog, std::string& log) {
  GLint ok = 0;
  getStatus(id, status, &ok);
  if (ok) return true;
  char buf[2048];
  getLog(id, static_cast<GLsizei>(sizeof buf), nullptr, buf);
  log += buf;
  return false;
}

GLuint Compile(GLenum type, const std::string& src, std::string& log) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  if (!Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, log)) {
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

unsigned LinkProgram(const std::string& vs, const std::string& fs, std::string& log) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
  // Both stages are compiled before either result is tested, so the log holds the errors of both.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here and goes with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  if (!Succeeded(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, log)) {
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

unsigned LinkStage(unsigned stage, const std::string& source, std::string& log) {
  const char* p = source.c_str();
  GLuint program = glCreateShaderProgramv(stage, 1, &p);
  // A compile error shows up here too: the program then exists but is not linked, and its own log
  // carries the shader's.
  if (program && Succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, log)) return program;
  if (program) glDeleteProgram(program);
  return 0;
}

}  // namespace pv
