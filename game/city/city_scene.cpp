/*
 * Builds the ground, marked surfaces, buildings and zip points as objects below root, and runs the
 * whole scene build. BuildCityScene makes one CityAssembly, passes it through the solids and then
 * the markers, and calls Finish last. Builders take a named container from the assembly and add
 * numbered children to it. Each child is placed first; its collider and look are then given in its
 * own space.
 */
#include "game/city/city_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "game/city/city_parts.h"
#include "game/city/zip_edges.h"

namespace game {
namespace {

using eng::GameObject;
using eng::PrimitiveShape;
using eng::Vec3;

constexpr float kWallThickness = 0.2f;  // climbable slabs stand this far out of their face
constexpr float kZipPointRadius = 0.5f;
constexpr float kPostThickness = 0.3f;
// Marked surfaces are drawn a little above the ground slab so they do not flicker into it.
constexpr float kStreetLift = 0.01f;
// Higher than the streets, so that where the two overlap the sidewalk is drawn on top instead of
// flickering.
constexpr float kSidewalkLift = 0.02f;

std::string Numbered(const char* prefix, std::size_t index) {
  return prefix + std::to_string(index);
}

void BuildGround(const CityData& city, int layer, CityAssembly& assembly) {
  GameObject& ground = assembly.Container("Ground");
  for (std::size_t i = 0; i < city.ground.size(); ++i) {
    const CityBox& box = city.ground[i];
    GameObject& slab = AddChild(ground, Numbered("Ground_", i), box.center, layer);
    AddBoxCollider(slab, {}, box.size, false);
    AddLook(slab, PrimitiveShape::Box, CityLook::Ground, box.size);
  }
}

// Surfaces are only drawn and get no collider; the slab below is what carries weight. The node
// stays at y = 0 and only the plane is lifted. A rectangle from x = 10 to 30 gives a node at x =
// 20 and a plane 20 wide.
void BuildSurfaces(const std::vector<GroundRect>& rects, const char* container, const char* prefix,
                   CityLook look, float lift, CityAssembly& assembly) {
  GameObject& group = assembly.Container(container);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const GroundRect& r = rects[i];
    const Vec3 middle{(r.minX + r.maxX) / 2, 0, (r.minZ + r.maxZ) / 2};
    GameObject& surface = AddChild(group, Numbered(prefix, i), middle);
    AddLook(surface, PrimitiveShape::Plane, look, {r.maxX - r.minX, 1, r.maxZ - r.minZ},
            {0, lift, 0});
  }
}

void AddWall(GameObject& building, const char* name, const Vec3& center, const Vec3& size,
             int layer) {
  GameObject& wall = AddChild(building, name, center, layer);
  AddBoxCollider(wall, {}, size, false);
}

// Each slab's centre lies half the building plus half the slab out, so its inner side touches the
// body: sizeX 20 gives outX 10.1 and a slab from 10 to 10.2. Slabs are as wide as their face and
// no wider, so neighbours meet at the corner without overlapping. They collide but are not drawn.
void AddClimbableWalls(GameObject& building, const CityBuilding& b, int layer) {
  const float h = b.height;
  const float outX = b.sizeX / 2 + kWallThickness / 2;
  const float outZ = b.sizeZ / 2 + kWallThickness / 2;
  const Vec3 alongZ{kWallThickness, h, b.sizeZ};
  const Vec3 alongX{b.sizeX, h, kWallThickness};
  if (b.climbableFaces & kFacePosX) AddWall(building, "Wall+X", {outX, h / 2, 0}, alongZ, layer);
  if (b.climbableFaces & kFaceNegX) AddWall(building, "Wall-X", {-outX, h / 2, 0}, alongZ, layer);
  if (b.climbableFaces & kFacePosZ) AddWall(building, "Wall+Z", {0, h / 2, outZ}, alongX, layer);
  if (b.climbableFaces & kFaceNegZ) AddWall(building, "Wall-Z", {0, h / 2, -outZ}, alongX, layer);
}

// One point node per distinct corner, named in the order the edges first reach them.
void AddZipEdges(GameObject& building, const CityBuilding& b) {
  auto& zip = building.AddComponent<ZipEdges>();
  const Vec3 origin{b.x, 0, b.z};
  // Corners already given a node, by world position. Four edges round a roof share their ends and
  // so make four nodes, not eight. The list holds pointers, so its growth does not disturb the
  // references handed out.
  std::vector<std::pair<Vec3, eng::Transform*>> nodes;
  auto node = [&](const Vec3& world) -> eng::Transform& {
    for (const auto& [position, transform] : nodes) {
      if (position == world) return *transform;
    }
    GameObject& point = AddChild(building, Numbered("Point", nodes.size() + 1), world - origin);
    nodes.emplace_back(world, &point.transform());
    return point.transform();
  };
  for (const ZipEdgeRecord& e : b.edges) zip.edges.emplace_back(node(e.a), node(e.b));
  // Round means that the last edge ends where the first begins. The empty test must come first, as
  // back() and front() need at least one edge.
  zip.isRound = !b.edges.empty() && b.edges.back().b == b.edges.front().a;
}

void BuildBuildings(const CityData& city, const CityLayers& layers, CityAssembly& assembly) {
  GameObject& group = assembly.Container("Buildings");
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    const CityBuilding& b = city.buildings[i];
    // The building's node stands at the foot of its centre, so the body and walls are raised by
    // half the height, and zip corners are stored relative to this point.
    GameObject& building = AddChild(group, Numbered("Building_", i), {b.x, 0, b.z});
    const Vec3 size{b.sizeX, b.height, b.sizeZ};
    GameObject& body = AddChild(building, "Body", {0, b.height / 2, 0}, layers.ground);
    AddBoxCollider(body, {}, size, false);
    AddLook(body, PrimitiveShape::Box, CityLook::Building, size);
    AddClimbableWalls(building, b, layers.climbable);
    AddZipEdges(building, b);
  }
}

// A post reaches from the ground to just below its zip point.
void AddPost(GameObject& zipPoint, float pointHeight, int layer) {
  // For a point at y = 6.5 the top is 6, and the post's centre hangs 0.5 + 3 below the point, at y
  // = 3, so it spans 0 to 6. The point must be higher than kZipPointLift for the post to have a
  // positive height.
  const float top = pointHeight - kZipPointLift;
  GameObject& post = AddChild(zipPoint, "Post", {0, -kZipPointLift - top / 2, 0}, layer);
  const Vec3 size{kPostThickness, top, kPostThickness};
  AddBoxCollider(post, {}, size, false);
  AddLook(post, PrimitiveShape::Cylinder, CityLook::Pole, size);
}

void BuildZipPoints(const CityData& city, const CityLayers& layers, CityAssembly& assembly) {
  GameObject& group = assembly.Container("ZipPoints");
  for (std::size_t i = 0; i < city.zipPoints.size(); ++i) {
    const CityZipPoint& p = city.zipPoints[i];
    GameObject& point = AddChild(group, Numbered("ZipPoint_", i), p.position, layers.zipPoint);
    AddSphereTrigger(point, kZipPointRadius);
    // The post is a child of its own because it is solid and on the props layer, while the point's
    // node carries the trigger on the zip point layer.
    if (p.kind == ZipPointKind::Post) AddPost(point, p.position.y, layers.props);
  }
}

}  // namespace

void BuildCitySolids(const CityData& city, const CityLayers& layers, CityAssembly& assembly) {
  BuildGround(city, layers.ground, assembly);
  BuildSurfaces(city.streets, "Streets", "Street_", CityLook::Street, kStreetLift, assembly);
  BuildSurfaces(city.sidewalks, "Sidewalks", "Sidewalk_", CityLook::Sidewalk, kSidewalkLift,
                assembly);
  BuildBuildings(city, layers, assembly);
  BuildZipPoints(city, layers, assembly);
}

void BuildCityScene(const CityData& city, const CityLayers& layers, eng::GameObject& root) {
  CityAssembly assembly(root);
  BuildCitySolids(city, layers, assembly);
  BuildCityMarkers(city, layers, assembly);
  assembly.Finish();
}

}  // namespace game
