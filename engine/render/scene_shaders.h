#pragma once
// The GLSL of the scene pass. Attribute slots match instanced_mesh.cpp.

namespace eng::shaders {

// Lit, fogged shapes: one copy per instance record.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Blob shadows: the plane mesh textured with the soft disc, darkening what lies below.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Particles, lines and trails: coloured quads through the soft disc, unlit, fogged.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

}  // namespace eng::shaders
