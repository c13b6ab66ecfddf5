#pragma once
// A linked GLSL program. Compile and link failures come back as text naming the stage, with the
// driver's log, so a broken shader stops start-up with a clear line instead of a black screen.
#include <string>

namespace eng {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the reason in error; name says which program in that text.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
             std::string& error);

  unsigned id() const { return id_; }
  void Use() const;
  // -1 when the program has no such uniform (the driver may drop unused ones).
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace eng
