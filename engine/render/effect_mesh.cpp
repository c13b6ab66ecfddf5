/*
 * Streams a vertex list into one GL buffer and draws it as plain triangles. The GL objects are
 * made at the first Draw that has vertices, so constructing an EffectMesh needs no context, but
 * that Draw does, and so does the destructor afterwards.
 */
#include "engine/render/effect_mesh.h"

#include <epoxy/gl.h>

namespace eng {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

EffectMesh::~EffectMesh() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void EffectMesh::Create() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // Each attribute pointer records the buffer bound at the time of the call, so this bind has to
  // come first.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        Offset(offsetof(EffectVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        Offset(offsetof(EffectVertex, r)));
  glBindVertexArray(0);
}

void EffectMesh::Draw(const std::vector<EffectVertex>& vertices) {
  if (vertices.empty()) return;
  if (!vao_) Create();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Counted in vertices, with half as much again to spare: 600 vertices against a capacity of 500
  // reserve 900.
  if (vertices.size() > capacity_) capacity_ = vertices.size() + vertices.size() / 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(EffectVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace eng
