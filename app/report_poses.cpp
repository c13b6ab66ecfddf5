/*
 * Boils the placement of the objects in loaded scenes down to one number. DigestPoses feeds a
 * single running hash, scene by scene, and AddTree walks each root's subtree into it, parent
 * before children. Each byte alters the state that the next one meets, so the order of the calls
 * is part of the result, and a change in what is fed or when makes new hashes incomparable with
 * earlier ones.
 */
#include "app/report_poses.h"

#include <bit>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace app {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      // Relies on unsigned arithmetic wrapping modulo 2^64.
      hash_ *= 0x100000001b3ull;
    }
  }
  // Bit patterns, so that -0 and 0, or two NaNs, are told apart as the simulation holds them.
  void Float(float f) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    Bytes(&bits, sizeof bits);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void AddTree(const eng::Transform& node, Fnv1a& h, int& count) {
  const eng::GameObject& object = node.gameObject();
  h.Bytes(object.name().data(), object.name().size());
  const unsigned char active = object.activeSelf() ? 1 : 0;
  h.Bytes(&active, 1);
  const eng::Vec3 p = node.position();
  const eng::Quat q = node.rotation();
  for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h.Float(f);
  ++count;
  // The child count closes the node, so that moving an object between parents changes the hash.
  const int children = node.childCount();
  // Hashed as the int lies in memory, so hashes compare only between machines of the same byte
  // order and int size.
  h.Bytes(&children, sizeof children);
  for (const eng::Transform* child : node.children()) AddTree(*child, h, count);
}

}  // namespace

PoseDigest DigestPoses(const eng::World& world) {
  Fnv1a h;
  PoseDigest digest;
  for (const auto& scene : world.scenes()) {
    if (!scene->isLoaded()) continue;
    h.Bytes(scene->name().data(), scene->name().size());
    for (const eng::GameObject* root : scene->roots())
      AddTree(root->transform(), h, digest.objects);
  }
  digest.hash = h.value();
  return digest;
}

std::string PoseHashText(std::uint64_t hash) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed, so 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace app
