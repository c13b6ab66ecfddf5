/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting GL program. Build
 * works on local names and replaces id_ only after the link has succeeded, so a failed rebuild
 * leaves the earlier program in place. An id_ of 0 means no program, which is also what a
 * moved-from object holds. Building, using and destroying a program need its GL context to be
 * current.
 */
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <utility>
#include <vector>

namespace eng {

namespace {

// The length GL reports includes the closing null. The buffer has at least one zero byte, so an
// object without a log gives an empty string.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
  }
  return text.data();
}

// Returns 0 with the reason in error; a shader that did compile belongs to the caller, who deletes
// it.
GLuint Compile(GLenum stage, const char* source, const std::string& what, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = what + " does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

// Leaving 0 behind keeps two destructors from deleting the same program.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
  const std::string what = std::string("the ") + name + " shader's";
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what + " vertex stage", error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what + " fragment stage", error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it along with the program, so both can
  // be released here whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string("the ") + name + " shader does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations belong to one linked program, so any fetched before a rebuild have to be
  // looked up again.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace eng
