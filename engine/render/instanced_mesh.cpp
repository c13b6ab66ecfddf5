/*
 * Keeps one mesh in static buffers and draws many copies of it in a single instanced call, each
 * with its own model matrix, colour and fill. Upload comes first: it makes the GL objects and
 * records the layout of both mesh and instance data in the vertex array. Draw then only refills
 * the instance buffer.
 */
#include "engine/render/instanced_mesh.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace eng {

namespace {

// Attribute slots shared with the shaders.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kModel = 2;  // four columns: 2..5
constexpr GLuint kColor = 6;
constexpr GLuint kFill = 7;

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

InstancedMesh::~InstancedMesh() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void InstancedMesh::Upload(const MeshData& mesh) {
  // The objects are made once; a later Upload refills the same buffers and so replaces the mesh.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &instanceBuffer_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        Offset(offsetof(MeshVertex, normal)));
  // The index buffer binding is stored in the vertex array, so it must be made while that is
  // bound, and Draw need not repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // Indices are 16-bit here and in Draw's GL_UNSIGNED_SHORT; the two must change together.
  indexCount_ = static_cast<int>(mesh.indices.size());

  // From this bind on, the attribute pointers refer to the instance buffer. It needs no contents
  // yet, because they record the buffer and offsets, not the data.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModel + column);
    // A matrix fills four attribute slots, one per column of four floats. Column 2, for example,
    // starts 32 bytes into the model field.
    glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    // A divisor of 1 moves the attribute on once per instance; without it, the value would change
    // at each vertex.
    glVertexAttribDivisor(kModel + column, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        Offset(offsetof(InstanceData, color)));
  glVertexAttribDivisor(kColor, 1);
  glEnableVertexAttribArray(kFill);
  glVertexAttribPointer(kFill, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        Offset(offsetof(InstanceData, fill)));
  glVertexAttribDivisor(kFill, 1);
  glBindVertexArray(0);
}

void InstancedMesh::Draw(const std::vector<InstanceData>& instances) {
  if (instances.empty() || indexCount_ == 0) return;
  glBindVertexArray(vao_);
  // Unlike the index buffer, this binding is not part of the vertex array, and the two uploads
  // below write to whatever is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
  // Grows by half beyond the need, so 100 instances reserve room for 150 and small increases
  // afterwards keep the same size.
  if (instances.size() > instanceCapacity_) {
    instanceCapacity_ = instances.size() + instances.size() / 2;
  }
  // A fresh store each frame (orphaning): the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)),
               nullptr, GL_STREAM_DRAW);
  // Only the front of the store is filled. The spare part stays undefined, which is harmless
  // because the draw count is the number of instances, not the capacity.
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

}  // namespace eng
