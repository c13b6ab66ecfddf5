#pragma once
// The plain records a city file is made of. Every position is in world metres; the ground is the
// plane y = 0 and "ground rectangles" lie on it, given by x and z only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec3.h"

namespace game {

// A zip point floats this far above the surface it marks (a roof corner, the top of a post), so
// the line of sight to it is not cut by the surface itself.
inline constexpr float kZipPointLift = 0.5f;

// An axis-aligned box by its centre and full size.
struct CityBox {
  eng::Vec3 center;
  eng::Vec3 size;
};

// An axis-aligned rectangle on the ground plane.
struct GroundRect {
  float minX = 0;
  float minZ = 0;
  float maxX = 0;
  float maxZ = 0;

  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  // Sharing only a border is not an overlap.
  bool Overlaps(const GroundRect& o) const {
    return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
  }
};

// The side walls of a box building, as bits of CityBuilding::climbableFaces.
enum WallFace : std::uint8_t {
  kFacePosX = 1 << 0,
  kFaceNegX = 1 << 1,
  kFacePosZ = 1 << 2,
  kFaceNegZ = 1 << 3,
};
inline constexpr std::uint8_t kAllFaces = kFacePosX | kFaceNegX | kFacePosZ | kFaceNegZ;

// One straight zip edge along a roof rim; normal points out of the building, horizontally.
struct ZipEdgeRecord {
  eng::Vec3 a;
  eng::Vec3 b;
  eng::Vec3 normal;
};

// A box standing on the ground, axis-aligned, from y = 0 up to height.
struct CityBuilding {
  float x = 0;  // footprint centre
  float z = 0;
  float sizeX = 0;
  float sizeZ = 0;
  float height = 0;
  std::uint8_t climbableFaces = 0;  // WallFace bits
  std::vector<ZipEdgeRecord> edges;

  GroundRect Footprint() const {
    return {x - sizeX / 2, z - sizeZ / 2, x + sizeX / 2, z + sizeZ / 2};
  }
};

enum class ZipPointKind : std::uint8_t { Roof, Post };

struct CityZipPoint {
  eng::Vec3 position;
  ZipPointKind kind = ZipPointKind::Roof;
};

// A trigger volume of water. surface is the volume's node: its height is the water's surface,
// which is the top of the volume.
struct CityWater {
  CityBox volume;
  eng::Vec3 surface;
};

struct CityProp {
  std::string kind;  // what it looks like: "Banner", "Lamp", ...
  CityBox box;
};

struct CityMissionSite {
  std::string kind;  // the mission type the site suits, e.g. "Fighting"
  int index = 0;     // its number among the sites of that kind, from 0
  eng::Vec3 position;
};

// A closed loop of waypoints: the last one leads back to the first.
using WaypointLoop = std::vector<eng::Vec3>;

}  // namespace game
