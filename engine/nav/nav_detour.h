#pragma once
// Ownership of the Detour objects behind the nav layer, and the values every part of it must
// agree on. Only the nav sources include this.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/math/vec3.h"

namespace eng::nav_internal {

// Detour takes points as float[3]; copy rather than alias a Vec3's fields as an array.
struct Float3 {
  float v[3];
};
inline Float3 ToDetour(const Vec3& p) { return {{p.x, p.y, p.z}}; }
inline Vec3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct DetourBufferDeleter {
  void operator()(unsigned char* data) const { dtFree(data); }
};

using DetourMesh = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using DetourQuery = std::unique_ptr<dtNavMeshQuery, NavQueryDeleter>;
using DetourBuffer = std::unique_ptr<unsigned char, DetourBufferDeleter>;

// One kind of ground: every polygon carries the walk flag and the default cost.
inline constexpr unsigned short kWalkFlag = 1;
inline constexpr unsigned char kGroundArea = 63;

// Search box for snapping a query's end points onto the mesh: generous sideways, taller so a
// point at head height still finds the floor below it.
inline constexpr float kSnapHalfExtents[3] = {2.0f, 4.0f, 2.0f};

// A city-wide path may cross a few thousand polygons; more nodes than that only cost memory.
inline constexpr int kQueryNodes = 8192;

}  // namespace eng::nav_internal
