#pragma once
// The world's pose in one number for the run report: every object of every loaded scene, in
// scene and sibling order, with its name, whether it is active, and its world position and
// rotation bit for bit. Two runs with one seed, one script and one data set give the same
// hash; any drift in any body shows as a different one.
#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace app {

// 64-bit FNV-1a over the poses; `objects` counts what went in.
struct PoseDigest {
  std::uint64_t hash = 0;
  int objects = 0;
};

PoseDigest DigestPoses(const eng::World& world);

// The hash as 16 lowercase hexadecimal digits (JSON numbers lose bits past 2^53).
std::string PoseHashText(std::uint64_t hash);

}  // namespace app
