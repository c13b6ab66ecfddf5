/*
 * Holds the GLSL 3.30 sources of three vertex and fragment pairs: solid shapes, blob shadows and
 * effect quads. The shape and shadow stages build an instance's model matrix from four column
 * attributes, while effect vertices arrive already in world space. Each vertex stage passes the
 * world position on, and each fragment stage turns its distance to uEye into the same fog factor,
 * so a change to the fog formula has to be made in all three.
 */
#include "engine/render/scene_shaders.h"

namespace eng::shaders {

// Dividing by the squared column length and then multiplying by the matrix leaves one over the
// scale: with a scale of 2 on x, a normal's x becomes x / 4 * 2 = x / 2. The 1e-12 floor keeps an
// axis scaled to zero from dividing by zero.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iFill;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vFillLine;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals under a rotation with per-axis scale: divide by the squared scale of each axis,
  // which is what the inverse transpose does for such matrices, without inverting one per vertex.
  vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                     dot(iModel2.xyz, iModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-12)));
  vWorld = world.xyz;
  vColor = iColor;
  vFillLine = iFill.x;
  gl_Position = uViewProjection * world;
}
)";

// The bright band fades from 0.85 at the fill line to nothing 0.08 below it. With fog from 10 to
// 60, uFog is (10, 0.02, 1), so a fragment 35 away takes 25 * 0.02 = 0.5 of the fog colour. A
// normal of no length falls back to straight up.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vFillLine;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), 1 when fog is on
out vec4 oColor;
void main() {
  float len = length(vNormal);
  vec3 n = len > 1e-8 ? vNormal / len : vec3(0.0, 1.0, 0.0);
  float sun = max(dot(n, uToSun), 0.0);
  float sky = 0.75 + 0.25 * n.y;
  vec3 lit = vColor.rgb * (uAmbient * sky + uSunColor * sun);
  // A filling skin: nothing above its line, a bright band just below it.
  float below = vFillLine - vWorld.y;
  if (below < 0.0) discard;
  lit = mix(lit, vec3(1.0, 0.95, 0.8), (1.0 - clamp(below / 0.08, 0.0, 1.0)) * 0.85);
  float fog = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  oColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// The + 0.5 maps plane positions from -0.5..0.5 to texture coordinates 0..1. The shadow's strength
// travels in the alpha of the instance colour.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec3 vWorld;
out float vStrength;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vUv = aPosition.xz + 0.5;
  vWorld = world.xyz;
  vStrength = iColor.a;
  gl_Position = uViewProjection * world;
}
)";

// Fog lowers the alpha instead of mixing in its colour, so shadows fade out with distance: at half
// fog a strength of 0.6 counts as 0.3.
const char* const kShadowFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vWorld;
in float vStrength;
uniform sampler2D uBlob;
uniform vec3 uEye;
uniform vec3 uFog;
out vec4 oColor;
void main() {
  float fog = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  oColor = vec4(0.0, 0.0, 0.0, texture(uBlob, vUv).r * vStrength * (1.0 - fog));
}
)";

const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog changes the colour but not the alpha, which stays the vertex alpha times the disc's cover.
const char* const kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uBlob;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 oColor;
void main() {
  float fog = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
  float cover = texture(uBlob, vUv).r;
  oColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a * cover);
}
)";

}  // namespace eng::shaders
